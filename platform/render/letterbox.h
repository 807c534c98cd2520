#pragma once
#include "platform/base/math.h"
#include "platform/base/rect.h"

namespace eng {

// Fitting the reference canvas into a window of any shape: the largest rectangle of the canvas's shape,
// centred, with bars on the other sides; and the way back from a window point to canvas pixels.
class Letterbox {
 public:
  // In output pixels, top-left origin.
  static IntRect Fit(int outWidth, int outHeight, int canvasWidth, int canvasHeight);
  // A point of the output (pixels, top-left origin) in canvas pixels with the origin at the bottom left.
  // Points on the bars map outside the canvas.
  static Vec2 ToCanvas(Vec2 outPoint, IntRect fitted, int canvasWidth, int canvasHeight);
};

}  // namespace eng
