#pragma once
#include <cstddef>
#include <memory>
#include <unordered_map>

#include "platform/image.h"
#include "platform/math.h"
#include "platform/texture.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace eng {

// The one drawing path: SDL2's renderer, accelerated in a window, SDL's software renderer on a picture when
// headless. Coordinates are canvas pixels with y growing downwards; the window letterboxes the canvas.
// Each texture is uploaded once and afterwards only in the rectangle that changed.
class Renderer {
 public:
  static std::unique_ptr<Renderer> CreateHeadless(int width, int height);
  // For a window made by the host; false `accelerated` takes SDL's software renderer for the window.
  static std::unique_ptr<Renderer> CreateForWindow(SDL_Window* window, int canvas_width, int canvas_height,
                                                   bool accelerated = true);
  ~Renderer();

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Headless() const { return surface_ != nullptr; }

  void Clear(Color color);
  // Draws `from` of the texture into `to` with a tint, turned clockwise by `degrees` about `pivot` (pixels
  // from the rectangle's corner), mirrored as asked.
  void Draw(const TexturePtr& texture, IntRect from, Rect to, Color tint, float degrees = 0, Vec2 pivot = {},
            bool flip_x = false, bool flip_y = false);
  void FillRect(Rect to, Color color);
  // Where the next draws go: a rectangle of the canvas (null: all of it).
  void SetClip(const IntRect* clip);
  void Present();

  // What was drawn since the last Clear, as a picture of the canvas size.
  Image ReadCanvas();
  // Draws into a fresh offscreen picture of the given size until EndOffscreen, which returns it.
  bool BeginOffscreen(int width, int height);
  Image EndOffscreen();

  // Bytes sent to SDL textures so far (tests check that only changes are uploaded).
  size_t UploadedBytes() const { return uploaded_bytes_; }
  size_t CachedTextures() const { return cache_.size(); }
  // Drops the SDL copies of textures nobody holds any more (done by Present too).
  void ForgetDeadTextures();

 private:
  struct Cached {
    std::weak_ptr<Texture> texture;
    SDL_Texture* sdl = nullptr;
    uint64_t version = 0;
    int width = 0, height = 0;
  };
  Renderer() = default;
  SDL_Texture* Upload(const TexturePtr& texture);

  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;
  SDL_Texture* offscreen_ = nullptr;
  int width_ = 0, height_ = 0;
  std::unordered_map<uint64_t, Cached> cache_;
  size_t uploaded_bytes_ = 0;
};

}  // namespace eng
