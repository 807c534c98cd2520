/*
 * Scales by the smaller of the two side ratios so the whole canvas fits, and maps a window point
 * back by undoing the offset and the scale, then flipping y.
 */
#include "platform/render/letterbox.h"

#include <algorithm>
#include <cmath>

namespace eng {

IntRect Letterbox::Fit(int outWidth, int outHeight, int canvasWidth, int canvasHeight) {
  if (outWidth <= 0 || outHeight <= 0 || canvasWidth <= 0 || canvasHeight <= 0) return {};
  double k = std::min(outWidth / static_cast<double>(canvasWidth), outHeight / static_cast<double>(canvasHeight));
  // For a 1920x1080 canvas in an 800x800 window k is 0.4167, giving 800x450 at y 175.
  int w = std::max(1, static_cast<int>(std::lround(canvasWidth * k)));
  int h = std::max(1, static_cast<int>(std::lround(canvasHeight * k)));
  return {(outWidth - w) / 2, (outHeight - h) / 2, w, h};
}

Vec2 Letterbox::ToCanvas(Vec2 outPoint, IntRect fitted, int canvasWidth, int canvasHeight) {
  if (fitted.Empty()) return {};
  float x = (outPoint.x - fitted.x) * canvasWidth / fitted.w;
  float y = (outPoint.y - fitted.y) * canvasHeight / fitted.h;
  return {x, canvasHeight - y};
}

}  // namespace eng
