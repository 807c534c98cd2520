#pragma once
#include "platform/base/math.h"
#include "platform/base/rect.h"

namespace eng {

// Fitting the reference canvas into a window of any shape: the largest rectangle of the canvas's shape,
// centred, with bars on the other sides; and the way back from a window point to canvas pixels.
class Letterbox {
 public:
  // In output pixels, top-left origin.
  static IntRect Fit(int out_width, int out_height, int canvas_width, int canvas_height);
  // A point of the output (pixels, top-left origin) in canvas pixels with the origin at the bottom left.
  // Points on the bars map outside the canvas.
  static Vec2 ToCanvas(Vec2 out_point, IntRect fitted, int canvas_width, int canvas_height);
};

}  // namespace eng
