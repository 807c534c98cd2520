#include "platform/render/window_presenter.h"

#include "platform/render/dirty_region.h"
#include "platform/render/letterbox.h"

namespace eng {

WindowPresenter::Fit WindowPresenter::FitTo(int outWidth, int outHeight, int canvasWidth, int canvasHeight) const {
  Fit fit;
  fit.box = Letterbox::Fit(outWidth, outHeight, canvasWidth, canvasHeight);
  const bool shown = fit.box.w > 0 && fit.box.h > 0;
  const bool ownSize = fit.box.w == canvasWidth && fit.box.h == canvasHeight;
  const bool smaller = fit.box.w < canvasWidth && fit.box.h < canvasHeight;
  // A letterbox other than the canvas's size gets a picture of its own size (a fraction of the bytes when
  // smaller), unless the window scales the canvas up itself.
  fit.ownPicture = shown && !ownSize && (smaller || !ScalesUp());
  fit.pictureW = fit.ownPicture ? fit.box.w : canvasWidth;
  fit.pictureH = fit.ownPicture ? fit.box.h : canvasHeight;
  return fit;
}

void WindowPresenter::Present(const Image& canvas, const std::vector<IntRect>& changed, bool again, WorkerPool& pool) {
  int outWidth = 0, outHeight = 0;
  if (!OutputSize(outWidth, outHeight)) return;
  const Fit fit = FitTo(outWidth, outHeight, canvas.Width(), canvas.Height());
  bool whole = false;
  if (!Ready(fit, again, whole)) return;
  if (fit.ownPicture)
    whole |= picture_.Resize(canvas.Width(), canvas.Height(), fit.pictureW, fit.pictureH, KeepsPicture());
  else picture_.Resize(0, 0, 0, 0);
  std::vector<IntRect> rects;
  if (whole) {
    rects.push_back({0, 0, fit.pictureW, fit.pictureH});
  } else if (fit.ownPicture) {
    DirtyRegion areas;
    areas.Reset(fit.pictureW, fit.pictureH);
    for (const IntRect& r : changed) areas.Add(picture_.Area(r));
    rects = areas.Rects();
  } else {
    rects = changed;
  }
  if (rects.empty() && !again) return;
  if (!fit.ownPicture) return Send(canvas.View(), rects, fit, whole, pool);
  MakeAndSend(picture_, canvas.View(), rects, fit, whole, pool);
}

void WindowPresenter::MakeAndSend(WindowPicture& picture, ConstPixelView canvas, const std::vector<IntRect>& rects,
                                  const Fit& fit, bool whole, WorkerPool& pool) {
  picture.Update(canvas, rects, pool);
  Send(picture.Pixels().View(), rects, fit, whole, pool);
}

}  // namespace eng
