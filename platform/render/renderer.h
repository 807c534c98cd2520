#pragma once
#include <atomic>
#include <chrono>
#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/base/math.h"
#include "platform/render/dirty_region.h"
#include "platform/render/draw_command.h"
#include "platform/render/image.h"
#include "platform/render/moving_layers.h"
#include "platform/render/scaled_copy_cache.h"
#include "platform/render/settled_layers.h"
#include "platform/render/texture.h"
#include "platform/render/window_presenter.h"

namespace eng {

class WorkerPool;
class GpuCompositor;

// The one drawing path: every draw goes into a CPU picture of the canvas through the frame's blend loops,
// headless or not; a window gets the finished picture through its presenter.
// Coordinates are canvas pixels with y growing downwards. A pixel is drawn when its centre lies inside the
// destination rectangle. Textures are resampled once for the size they are shown at (ScaledCopyCache).
//
// A frame on the canvas is drawn only when it is looked at (Canvas, Present): its draws are compared with
// the last frame's, only the pixels where they differ are drawn again (in bands, on the worker pool) and
// only those go to the window. The picture is always the one a full redraw gives. A frame shows its
// textures as they are when it is drawn.
class Renderer {
 public:
  static std::unique_ptr<Renderer> CreateHeadless(int width, int height);
  // For a window made by the host, shown through `presenter`.
  static std::unique_ptr<Renderer> CreateForWindow(std::unique_ptr<WindowPresenter> presenter, int canvasWidth,
                                                   int canvasHeight);
  // For a window whose frames are composed on the GPU: the same draws, compared with the last frame's the
  // same way, drawn by `gpu` into its own canvas; the canvas's pixels are read back only when asked for.
  static std::unique_ptr<Renderer> CreateOnGpu(std::unique_ptr<GpuCompositor> gpu, int canvasWidth, int canvasHeight);
  ~Renderer();

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Headless() const { return presenter_ == nullptr && gpu_ == nullptr; }
  bool OnGpu() const { return gpu_ != nullptr; }

  // Starts a new frame filled with `color`.
  void Clear(Color color);
  // Draws `from` of the texture into `to` with a tint, turned clockwise by `degrees` about `pivot` (pixels
  // from the rectangle's corner), mirrored as asked.
  void Draw(const TexturePtr& texture, IntRect from, Rect to, Color tint, float degrees = 0, Vec2 pivot = {},
            bool flipX = false, bool flipY = false);
  void FillRect(Rect to, Color color);
  // Where the next draws go: a rectangle of the canvas (null: all of it).
  void SetClip(const IntRect* clip);
  // Who makes the next draws (a component, say): pairs them with the same drawer's draws of the last frame.
  void SetDrawer(const void* drawer);
  // Shows the canvas in the window, letterboxed; nothing headless. A frame where nothing changed is not
  // presented again unless the window asked for it (RequestPresent).
  void Present();
  // The window's picture was lost or resized: the next Present shows the frame again.
  void RequestPresent() { presentRequested_ = true; }

  // The pictures the frame so far draws that are not decoded yet, each once (to decode them ahead).
  std::vector<TexturePtr> UndecodedPictures() const;
  // Makes the copies the frame so far draws from, on the pool, drawing nothing; another renderer that is
  // to draw the same frame takes them with TakeCopies (one recorded before a window opens, say).
  void MakeCopies() { copies_.RefreshPending(*pool_); }
  void TakeCopies(Renderer& from) { copies_.TakeFrom(from.copies_); }

  // The frame drawn so far, as a picture of the canvas size.
  Image ReadCanvas() { return Canvas(); }
  const Image& Canvas();
  // Draws into a fresh offscreen picture of the given size until EndOffscreen, which returns it. Offscreen
  // draws are drawn at once, in full.
  bool BeginOffscreen(int width, int height);
  Image EndOffscreen();

  // The pool the bands of a frame are drawn on (default: the shared one).
  void UsePool(WorkerPool& pool) { pool_ = &pool; }
  // Every frame drawn in full (a yardstick for tests and benchmarks).
  void SetAlwaysRedrawAll(bool on) { alwaysRedrawAll_ = on; }

  // Every frame drawn on the canvas is also drawn in full, every draw over every pixel, from copies made
  // afresh, and the two compared pixel for pixel; a frame that differs is reported in the log (the first
  // ones, with a pixel that differs).
  void CheckRedraws(bool on) { checkRedraws_ = on; }
  struct RedrawCheck {
    long frames = 0, differed = 0;
  };
  const RedrawCheck& Checked() const { return checked_; }

  // Texture pixels taken into the renderer's copies so far (tests check that only changes are taken).
  size_t UploadedBytes() const;
  size_t CachedTextures() const { return copies_.Size(); }

  // What the last frame on the canvas cost: drawing and uploading it, and the pixels drawn again.
  struct FrameFigures {
    double draw_ms = 0;
    long pixels = 0;
    // Pixels resized straight from their pictures (a zoom's layers, none once it has settled).
    long resampled = 0;
  };
  const FrameFigures& LastFrame() const { return lastFrame_; }

 private:
  Renderer() = default;
  IntRect TargetBounds() const { return offscreenActive_ ? offscreen_.Bounds() : IntRect{0, 0, width_, height_}; }
  // The canvas's pixels are made when a frame is first drawn (a renderer kept for screenshots may never be).
  void EnsureCanvas();
  void Add(DrawCommand command);
  void Execute(const DrawCommand& command, PixelView dst, IntRect clip) const;
  // Draws the frame's changes onto the canvas.
  void Flush();
  // The same on the GPU's canvas.
  void FlushOnGpu();
  // The rectangles where this frame differs from the one the canvas shows.
  std::vector<IntRect> ChangedRects();
  // Keeps what the canvas now shows, without its pictures, to compare the next frame with.
  void KeepDrawn();
  // Fills the rectangles of `target` with the background and draws `draws` into them, in bands on the pool;
  // `skipHidden` leaves out what opaque draws above would hide; the first `settled` draws are taken from
  // the kept picture of them.
  void DrawRects(Image& target, const std::vector<DrawCommand>& draws, const std::vector<IntRect>& rects,
                 bool skipHidden = true, int settled = 0) const;
  // How many first draws of the frame the kept picture of settled layers stands for (made now if worth it).
  int KeepSettledLayers();
  // Draws the frame's large layers that move together from one composed picture (MovingLayers).
  // Their pictures are taken out of `settled`.
  void DrawMovingLayersAsOne(std::vector<Texture*>& settled);
  void CompareWithFullRedraw();
  // Whether a resized draw is drawn straight from its texture this frame instead of from a copy.
  bool DrawsWithoutCopy(const DrawCommand& d) const;
  // The pictures this frame draws only through copies, which give their pixels back once the copies are made.
  std::vector<Texture*> SettledPictures();
  void ReleaseSettledPictures(const std::vector<Texture*>& settled);
  // Where a frame's texture is held.
  TexturePtr HeldTexture(const Texture* t) const;
  // Drops every copy this frame does not draw.
  void KeepCopiesInUse();

  int width_ = 0, height_ = 0;
  Image canvas_;
  Image offscreen_;
  bool offscreenActive_ = false;
  IntRect clip_;
  ScaledCopyCache copies_;
  SettledLayers settled_;
  MovingLayers moving_;
  mutable std::atomic<long> resampled_{0};
  WorkerPool* pool_ = nullptr;

  // This frame's draws, and those of the frame the canvas shows.
  std::vector<DrawCommand> frame_, drawn_;
  std::unordered_map<const void*, uint32_t> sequences_;
  // Where each draw of the frame the canvas shows is in drawn_.
  DrawIndex drawnAt_;
  // The last frame's draws as asked, before moving layers were drawn as one: what tells a moving draw.
  std::vector<DrawCommand> asked_;
  DrawIndex askedAt_;
  // Pictures that gave their pixels back: one found decoded again was read by someone else, and keeps them.
  std::unordered_map<uint64_t, std::weak_ptr<Texture>> released_;
  // The frame each layer of moving layers drawn as one last moved in (by the count of frames drawn).
  std::unordered_map<uint64_t, long> movedAt_;
  long flushes_ = 0;
  const void* drawer_ = nullptr;
  Rgba8 background_, drawnBackground_;
  bool flushed_ = true;
  bool redrawAll_ = true, alwaysRedrawAll_ = false;

  std::unique_ptr<WindowPresenter> presenter_;
  std::unique_ptr<GpuCompositor> gpu_;
  // The GPU drew frames the canvas's pixels do not show yet.
  bool canvasBehindGpu_ = false;
  // What changed on the canvas since the window was last shown it.
  DirtyRegion toUpload_;
  bool presentRequested_ = true;
  FrameFigures lastFrame_;
  bool checkRedraws_ = false;
  RedrawCheck checked_;
  std::chrono::steady_clock::time_point frameBegan_;
};

}  // namespace eng
