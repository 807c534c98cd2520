#pragma once
#include <cstdint>
#include <vector>

#include "platform/render/pixel_view.h"

namespace eng {

// A CPU picture of RGBA8 pixels, rows top to bottom, straight alpha (what PNG files hold, so pictures
// load as they are; the renderer's resized copies are premultiplied for blending).
// The buffer comes from SDL_SIMDAlloc: aligned rows keep the blend loops and the uploads fast.
class Image {
 public:
  Image() = default;
  Image(int width, int height, Rgba8 fill = {});
  Image(const Image& other);
  Image& operator=(const Image& other);
  Image(Image&& other) noexcept;
  Image& operator=(Image&& other) noexcept;
  ~Image();

  int Width() const { return width_; }
  int Height() const { return height_; }
  int Pitch() const { return width_ * 4; }
  bool Empty() const { return width_ == 0 || height_ == 0; }
  // Bytes the buffer holds, which may be more than the picture uses.
  long Capacity() const { return capacity_; }
  IntRect Bounds() const { return {0, 0, width_, height_}; }
  uint8_t* Data() { return pixels_; }
  const uint8_t* Data() const { return pixels_; }
  PixelView View() { return {pixels_, width_, height_, Pitch()}; }
  ConstPixelView View() const { return {pixels_, width_, height_, Pitch()}; }

  Rgba8 At(int x, int y) const;
  void Set(int x, int y, Rgba8 p);
  void Fill(Rgba8 p);
  void Fill(const IntRect& area, Rgba8 p);
  // Every pixel as a colour, in row order from the top row.
  std::vector<Color> Colors() const;

  // New size, cleared to transparent (or, for a caller about to write every pixel, left as it is); keeps the
  // buffer when it is big enough.
  void Reinitialize(int width, int height, bool clear = true);
  // A copy scaled to the given size (box filter when shrinking, bilinear when growing).
  Image Scaled(int width, int height) const;
  // Copies the part of `src` inside `from` to (x, y) of this picture, clipped to both.
  void CopyFrom(ConstPixelView src, IntRect from, int x, int y);

 private:
  void Allocate(int width, int height);
  void Release();

  uint8_t* pixels_ = nullptr;
  int width_ = 0, height_ = 0;
  long capacity_ = 0;
};

}  // namespace eng
