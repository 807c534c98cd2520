#pragma once
#include <memory>

#include "platform/render/pixel_swizzle.h"
#include "platform/render/window_presenter.h"

struct SDL_Surface;
struct SDL_Window;

namespace eng {

// A window shown through its own surface: the picture is copied into the window's pixels in their order and
// only the changed rectangles are sent to the display. No GL is loaded; there is no vsync (the host paces).
// The surface is taken again after a resize (the old one is gone) and then filled whole, bars and all.
class SurfaceWindowPresenter : public WindowPresenter {
 public:
  // Null, with the reason logged, when the window has no surface.
  static std::unique_ptr<SurfaceWindowPresenter> Create(SDL_Window* window);
  std::string Name() const override { return "the window surface"; }

 protected:
  bool OutputSize(int& width, int& height) override;
  bool ScalesUp() const override { return false; }
  bool Ready(const Fit& fit, bool again, bool& whole) override;
  void Send(ConstPixelView picture, const std::vector<IntRect>& rects, const Fit& fit, bool whole,
            WorkerPool& pool) override;
  bool KeepsPicture() const override { return !swizzles_; }
  void MakeAndSend(WindowPicture& picture, ConstPixelView canvas, const std::vector<IntRect>& rects, const Fit& fit,
                   bool whole, WorkerPool& pool) override;

 private:
  explicit SurfaceWindowPresenter(SDL_Window* window) : window_(window) {}
  // Copies `area` of the picture to the surface at the letterbox, in the surface's format.
  void Copy(ConstPixelView picture, IntRect area, const Fit& fit) const;
  // The letterbox's pixels on the surface.
  PixelView Box(const Fit& fit) const;
  // Before the surface is written: the bars when it is filled whole; false when it cannot be written.
  bool Begin(const Fit& fit, bool whole);
  // After: the rectangles written (in the picture's pixels) sent to the display.
  void Finish(const std::vector<IntRect>& rects, const Fit& fit, bool whole);
  void FillBars(const Fit& fit);

  SDL_Window* window_;
  SDL_Surface* surface_ = nullptr;
  // What the surface was last filled for: a new surface or letterbox is filled whole.
  SDL_Surface* filled_ = nullptr;
  int filledWidth_ = 0, filledHeight_ = 0;
  IntRect filledBox_;
  PixelSwizzle::Order order_;
  bool swizzles_ = false;
  bool reportedLoss_ = false;
};

}  // namespace eng
