#pragma once
#include <chrono>
#include <cstddef>
#include <memory>

#include "platform/render/changed_rows.h"
#include "platform/render/image.h"
#include "platform/base/math.h"
#include "platform/render/scaled_copy_cache.h"
#include "platform/render/texture.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

namespace eng {

// The one drawing path: every draw goes into a CPU picture of the canvas through the frame's blend loops,
// headless or not; a window gets the finished picture uploaded and letterboxed by SDL2's renderer.
// Coordinates are canvas pixels with y growing downwards. A pixel is drawn when its centre lies inside the
// destination rectangle. Textures are resampled once for the size they are shown at (ScaledCopyCache).
class Renderer {
 public:
  static std::unique_ptr<Renderer> CreateHeadless(int width, int height);
  // For a window made by the host; false `accelerated` takes SDL's software renderer for the window.
  static std::unique_ptr<Renderer> CreateForWindow(SDL_Window* window, int canvas_width, int canvas_height,
                                                   bool accelerated = true);
  ~Renderer();

  int Width() const { return canvas_.Width(); }
  int Height() const { return canvas_.Height(); }
  bool Headless() const { return window_renderer_ == nullptr; }

  void Clear(Color color);
  // Draws `from` of the texture into `to` with a tint, turned clockwise by `degrees` about `pivot` (pixels
  // from the rectangle's corner), mirrored as asked.
  void Draw(const TexturePtr& texture, IntRect from, Rect to, Color tint, float degrees = 0, Vec2 pivot = {},
            bool flip_x = false, bool flip_y = false);
  void FillRect(Rect to, Color color);
  // Where the next draws go: a rectangle of the canvas (null: all of it).
  void SetClip(const IntRect* clip);
  // Shows the canvas in the window, letterboxed; nothing headless.
  void Present();

  // What was drawn since the last Clear, as a picture of the canvas size.
  Image ReadCanvas() const { return canvas_; }
  const Image& Canvas() const { return canvas_; }
  // Draws into a fresh offscreen picture of the given size until EndOffscreen, which returns it.
  bool BeginOffscreen(int width, int height);
  Image EndOffscreen();

  // Texture pixels taken into the renderer's copies so far (tests check that only changes are taken).
  size_t UploadedBytes() const { return copies_.TakenBytes(); }
  size_t CachedTextures() const { return copies_.Size(); }

  // What the last frame on the canvas cost: drawing and uploading it, and the pixels drawn again.
  struct FrameFigures {
    double draw_ms = 0;
    long pixels = 0;
  };
  const FrameFigures& LastFrame() const { return last_frame_; }

 private:
  Renderer() = default;
  Image& Target() { return offscreen_active_ ? offscreen_ : canvas_; }

  Image canvas_;
  Image offscreen_;
  bool offscreen_active_ = false;
  IntRect clip_;
  ScaledCopyCache copies_;
  SDL_Renderer* window_renderer_ = nullptr;
  SDL_Texture* frame_texture_ = nullptr;
  ChangedRows changed_rows_;
  FrameFigures last_frame_;
  std::chrono::steady_clock::time_point frame_began_;
};

}  // namespace eng
