#pragma once
#include <string>
#include <vector>

#include "platform/base/rect.h"
#include "platform/render/image.h"
#include "platform/render/window_picture.h"

namespace eng {

class WorkerPool;

// How a finished canvas reaches a window: letterboxed into the window's pixels between black bars, and only
// the parts that changed since the last time sent. The forms differ in what they send the pixels to.
class WindowPresenter {
 public:
  virtual ~WindowPresenter() = default;

  // Shows `canvas`, whose rectangles `changed` differ from what was shown last; `again` shows the window's
  // picture again even when nothing changed (the window lost what it showed). Nothing is done otherwise.
  void Present(const Image& canvas, const std::vector<IntRect>& changed, bool again, WorkerPool& pool);
  // What the window is shown through, for the device's description.
  virtual std::string Name() const = 0;

 protected:
  // Where the canvas goes in the window's pixels, and the picture sent for it: the canvas itself, or one
  // made at the letterbox's size.
  struct Fit {
    IntRect box;
    int pictureW = 0, pictureH = 0;
    bool ownPicture = false;
  };

  // The window's size in pixels; false when it cannot be drawn into now.
  virtual bool OutputSize(int& width, int& height) = 0;
  // Whether the window scales a canvas-sized picture up to a larger letterbox itself.
  virtual bool ScalesUp() const = 0;
  // Makes the window ready for `fit` (`again`: it is to be shown again); false when it cannot show anything.
  // Sets `whole` when everything must be sent again (a new size, a picture the window lost).
  virtual bool Ready(const Fit& fit, bool again, bool& whole) = 0;
  // Sends `rects` of the picture (disjoint, in its pixels) and shows it; `whole` also means the bars.
  virtual void Send(ConstPixelView picture, const std::vector<IntRect>& rects, const Fit& fit, bool whole,
                    WorkerPool& pool) = 0;
  // Whether the letterbox-sized picture keeps pixels of its own (else it is made straight into the window's).
  virtual bool KeepsPicture() const { return true; }
  // Makes `rects` of the letterbox-sized picture from the canvas and sends them: by default into the
  // picture's own pixels, then Send.
  virtual void MakeAndSend(WindowPicture& picture, ConstPixelView canvas, const std::vector<IntRect>& rects,
                           const Fit& fit, bool whole, WorkerPool& pool);

 private:
  Fit FitTo(int outWidth, int outHeight, int canvasWidth, int canvasHeight) const;

  WindowPicture picture_;
};

}  // namespace eng
