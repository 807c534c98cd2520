/*
 * Owns one pixel buffer per picture and does the resizing, filling, scaling and clipped copying on
 * it. Rows are packed at four bytes a pixel, so a whole picture can be copied in one go. The
 * buffer may be larger than the current size needs, and a failed allocation leaves an empty
 * picture, so code that has just asked for a size must look at the real one before writing.
 */
#include "platform/render/image.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <SDL.h>

#include <cassert>
#include <cmath>
#include <cstring>
#include <utility>

namespace eng {
namespace {

#if defined(__GLIBC__)
// Pictures of more than a quarter megabyte get memory mapped for them alone, so a freed one goes back to the
// system at once (glibc would otherwise raise that bar to the largest picture freed and keep the memory).
[[maybe_unused]] const bool kPicturesMappedAlone = mallopt(M_MMAP_THRESHOLD, 256 * 1024) == 1;
#endif

}  // namespace

Image::Image(int width, int height, Rgba8 fill) {
  Allocate(width, height);
  Fill(fill);
}

Image::Image(const Image& other) {
  Allocate(other.width_, other.height_);
  if (pixels_) std::memcpy(pixels_, other.pixels_, static_cast<size_t>(Pitch()) * height_);
}

Image& Image::operator=(const Image& other) {
  // Assigning to itself must stop here, before Reinitialize can touch the buffer being copied.
  // Clearing is left out below because the copy overwrites every pixel.
  if (this == &other) return *this;
  Reinitialize(other.width_, other.height_, false);
  if (pixels_) std::memcpy(pixels_, other.pixels_, static_cast<size_t>(Pitch()) * height_);
  return *this;
}

Image::Image(Image&& other) noexcept
    : pixels_(std::exchange(other.pixels_, nullptr)),
      width_(std::exchange(other.width_, 0)),
      height_(std::exchange(other.height_, 0)),
      capacity_(std::exchange(other.capacity_, 0)) {}

Image& Image::operator=(Image&& other) noexcept {
  if (this == &other) return *this;
  // Frees the old buffer before its pointer is replaced; the check above keeps a self-move from
  // freeing the pixels it is about to take.
  Release();
  pixels_ = std::exchange(other.pixels_, nullptr);
  width_ = std::exchange(other.width_, 0);
  height_ = std::exchange(other.height_, 0);
  capacity_ = std::exchange(other.capacity_, 0);
  return *this;
}

Image::~Image() { Release(); }

// Overwrites the pointer without freeing it, so a picture that holds a buffer must go through
// Release first. A zero-area picture gets no buffer but keeps its width and height.
void Image::Allocate(int width, int height) {
  assert(width >= 0 && height >= 0);
  width_ = width;
  height_ = height;
  capacity_ = static_cast<long>(width) * height * 4;
  pixels_ = capacity_ > 0 ? static_cast<uint8_t*>(SDL_SIMDAlloc(capacity_)) : nullptr;
  if (capacity_ > 0 && !pixels_) {
    // Out of memory: an empty picture is the safe answer.
    width_ = height_ = 0;
    capacity_ = 0;
  }
}

void Image::Release() {
  if (pixels_) SDL_SIMDFree(pixels_);
  pixels_ = nullptr;
  width_ = height_ = 0;
  capacity_ = 0;
}

Rgba8 Image::At(int x, int y) const {
  assert(x >= 0 && y >= 0 && x < width_ && y < height_);
  return View().Row(y)[x];
}

void Image::Set(int x, int y, Rgba8 p) {
  assert(x >= 0 && y >= 0 && x < width_ && y < height_);
  View().Row(y)[x] = p;
}

void Image::Fill(Rgba8 p) { Fill(Bounds(), p); }

void Image::Fill(const IntRect& area, Rgba8 p) {
  IntRect r = area.Intersect(Bounds());
  PixelView v = View();
  for (int y = r.y; y < r.Bottom(); ++y) {
    Rgba8* row = v.Row(y);
    for (int x = r.x; x < r.Right(); ++x) row[x] = p;
  }
}

std::vector<Color> Image::Colors() const {
  std::vector<Color> out;
  out.reserve(static_cast<size_t>(width_) * height_);
  for (int y = 0; y < height_; ++y) {
    const Rgba8* row = View().Row(y);
    for (int x = 0; x < width_; ++x) out.push_back(row[x].ToColor());
  }
  return out;
}

void Image::Reinitialize(int width, int height, bool clear) {
  long need = static_cast<long>(width) * height * 4;
  // Reallocates when the buffer is too small or less than a quarter would be used. From 100x100
  // (40000 bytes), 50x50 needs 10000 and keeps the buffer, while 49x50 needs 9800 and gets a
  // smaller one. When it is kept, the old bytes stay but no longer line up with the new row
  // length.
  if (need > capacity_ || need * 4 < capacity_) {
    Release();
    Allocate(width, height);
  } else {
    width_ = width;
    height_ = height;
  }
  if (clear) Fill(Rgba8{});
}

namespace {

// One source pixel's share of a destination pixel, summed with colours weighted by alpha (no dark fringes).
struct Accum {
  double r = 0, g = 0, b = 0, a = 0, weight = 0;
  void Add(Rgba8 p, double w) {
    double wa = w * p.a;
    r += p.r * wa;
    g += p.g * wa;
    b += p.b * wa;
    a += wa;
    weight += w;
  }
  // Colour is divided by the summed alpha, alpha by the summed weight. Opaque red and a fully
  // transparent pixel at weight 0.5 each give a = 127.5 and r / a = 255, so the result is full red
  // at alpha 128, not a darkened red.
  Rgba8 Result() const {
    if (weight <= 0) return {};
    auto byte = [](double v) { return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)); };
    // Fully transparent pixels leave no alpha to divide the colours by.
    if (a <= 0) return {0, 0, 0, 0};
    return {byte(r / a), byte(g / a), byte(b / a), byte(a / weight)};
  }
};

}  // namespace

Image Image::Scaled(int width, int height) const {
  Image out(width, height);
  // With no source pixels the result stays transparent, and the scale factors below never divide
  // by zero.
  if (Empty() || out.Empty()) return out;
  double sx = static_cast<double>(width_) / width, sy = static_cast<double>(height_) / height;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      Accum acc;
      if (sx >= 1 && sy >= 1) {
        // Shrinking: average the source box under the destination pixel.
        double x0 = x * sx, x1 = x0 + sx, y0 = y * sy, y1 = y0 + sy;
        for (int v = static_cast<int>(y0); v < std::min(height_, static_cast<int>(std::ceil(y1))); ++v) {
          double wy = std::min<double>(v + 1, y1) - std::max<double>(v, y0);
          for (int u = static_cast<int>(x0); u < std::min(width_, static_cast<int>(std::ceil(x1))); ++u) {
            // The part of column u that lies inside the box. From 5 columns to 2, sx is 2.5: the
            // first box takes columns 0 and 1 whole and half of column 2, the second the other
            // half and columns 3 and 4.
            double wx = std::min<double>(u + 1, x1) - std::max<double>(u, x0);
            acc.Add(At(u, v), wx * wy);
          }
        }
      } else {
        // Growing (on either axis): bilinear between the four nearest source centres.
        double fx = std::clamp((x + 0.5) * sx - 0.5, 0.0, width_ - 1.0);
        double fy = std::clamp((y + 0.5) * sy - 0.5, 0.0, height_ - 1.0);
        int u0 = static_cast<int>(fx), v0 = static_cast<int>(fy);
        int u1 = std::min(u0 + 1, width_ - 1), v1 = std::min(v0 + 1, height_ - 1);
        double tx = fx - u0, ty = fy - v0;
        acc.Add(At(u0, v0), (1 - tx) * (1 - ty));
        acc.Add(At(u1, v0), tx * (1 - ty));
        acc.Add(At(u0, v1), (1 - tx) * ty);
        acc.Add(At(u1, v1), tx * ty);
      }
      out.Set(x, y, acc.Result());
    }
  }
  return out;
}

void Image::CopyFrom(ConstPixelView src, IntRect from, int x, int y) {
  IntRect s = from.Intersect(src.Bounds());
  // Shift to where the clipped source lands, then clip against this picture.
  IntRect d = IntRect{x + (s.x - from.x), y + (s.y - from.y), s.w, s.h}.Intersect(Bounds());
  if (d.Empty()) return;
  // Moves the source start by what the second clip cut off. With from.x = -2, width 5 and x = -3,
  // the clipped source starts at 0 and would land at -1; the copy starts at 0, so sx becomes 1.
  int sx = s.x + (d.x - (x + (s.x - from.x)));
  int sy = s.y + (d.y - (y + (s.y - from.y)));
  PixelView v = View();
  for (int row = 0; row < d.h; ++row)
    std::memcpy(v.Row(d.y + row) + d.x, src.Row(sy + row) + sx, static_cast<size_t>(d.w) * 4);
}

}  // namespace eng
