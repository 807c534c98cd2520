#pragma once
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/base/rect.h"
#include "platform/render/draw_command.h"
#include "platform/render/gpu_texture_cache.h"
#include "platform/render/image.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

namespace eng {

// Composes a frame's draws on the GPU through SDL's renderer: every picture a texture of its own (sent up
// once, then only where it changed), each draw a textured quad blended premultiplied as the CPU path blends,
// into a canvas-sized target that is kept between frames, so only the rectangles that changed are drawn
// again. The window shows the target letterboxed.
class GpuCompositor {
 public:
  // Null, with `error` set, when the window has no GPU renderer that can draw into textures.
  static std::unique_ptr<GpuCompositor> Create(SDL_Window* window, int canvasWidth, int canvasHeight,
                                               std::string& error);
  ~GpuCompositor();
  GpuCompositor(const GpuCompositor&) = delete;
  GpuCompositor& operator=(const GpuCompositor&) = delete;

  // Draws `draws` over the background into `rects` of the target (pictures must be readable where the GPU
  // copy is not current: see NeedsPixels).
  void Draw(const std::vector<DrawCommand>& draws, const std::vector<IntRect>& rects, Rgba8 background);
  // Shows the target in the window; nothing when nothing was drawn since the last time unless `again`.
  void Present(bool again);
  // Makes the window's frame fit the window's letterbox (at most the canvas's size); true when it was made
  // anew, so every pixel is to be drawn again.
  bool PrepareTarget();
  // The canvas's pixels with `draws` (the frame last drawn), read back from the GPU (screenshots, photos).
  bool ReadBack(const std::vector<DrawCommand>& draws, Rgba8 background, Image& out);
  // Whether drawing `texture` needs its pixels (the GPU copy is missing or older).
  bool NeedsPixels(const Texture& texture) const { return !textures_->IsCurrent(texture); }

  std::string Name() const;
  const GpuTextureCache& Textures() const { return *textures_; }

  // What the compositor did so far: frames handed to it, those it drew anything in, frames shown, and the
  // texture bytes each drawn frame sent up.
  struct Figures {
    long frames = 0, drawn = 0, presented = 0;
    std::vector<size_t> uploadsPerDrawnFrame;
  };
  const Figures& Done() const { return figures_; }
  // One line of them: the frames, and the bytes sent up in the frames that sent any (median, 90th
  // percentile, most).
  std::string Summary() const;

 private:
  GpuCompositor() = default;
  // `rects` (canvas pixels) of `target` filled with the background and drawn again, at the target's scale.
  void DrawInto(SDL_Texture* target, int targetWidth, int targetHeight, const std::vector<DrawCommand>& draws,
                const std::vector<IntRect>& rects, Rgba8 background);
  // The changed rectangles drawn as fewer, larger ones where that costs few more pixels.
  static std::vector<IntRect> MergedRects(std::vector<IntRect> rects);
  // Canvas pixels in the target's: covering them, the canvas pixels covering those again, a clip.
  IntRect Scaled(const IntRect& r) const;
  IntRect Unscaled(const IntRect& r) const;
  IntRect ScaledClip(const IntRect& r) const;
  void DrawOne(const DrawCommand& d);
  // `from` of a texture stretched over `at` with bilinear taps placed as the CPU's resampler places them.
  void DrawStretched(SDL_Texture* texture, int textureWidth, int textureHeight, const IntRect& from, const IntRect& at,
                     bool flipX, bool flipY, Rgba8 colour);
  // The copy a turned draw takes its pixels from, made (or made again) for the texture's current version.
  SDL_Texture* TurnedCopy(const DrawCommand& d);
  bool SetClip(const IntRect& clip);

  using TurnedKey = std::tuple<uint64_t, int, int, int, int, int, int, bool, bool>;
  TurnedKey KeyOf(const DrawCommand& d) const;
  struct TurnedEntry {
    SDL_Texture* gpu = nullptr;
    uint64_t version = 0;
    uint64_t lastFrame = 0;
  };

  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* target_ = nullptr;
  int width_ = 0, height_ = 0;
  int targetWidth_ = 0, targetHeight_ = 0;
  // Target pixels per canvas pixel, while drawing.
  float scaleX_ = 1, scaleY_ = 1;
  int shownWidth_ = 0, shownHeight_ = 0;  // the window's size when it was last shown a frame
  int blendMode_ = 0;
  std::unique_ptr<GpuTextureCache> textures_;
  std::map<TurnedKey, TurnedEntry> turned_;
  uint64_t frame_ = 0;
  Figures figures_;
  bool drawnSincePresent_ = true;
};

}  // namespace eng
