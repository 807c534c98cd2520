#include "platform/render/letterbox.h"

#include <algorithm>
#include <cmath>

namespace eng {

IntRect Letterbox::Fit(int out_width, int out_height, int canvas_width, int canvas_height) {
  if (out_width <= 0 || out_height <= 0 || canvas_width <= 0 || canvas_height <= 0) return {};
  double k = std::min(out_width / static_cast<double>(canvas_width), out_height / static_cast<double>(canvas_height));
  int w = std::max(1, static_cast<int>(std::lround(canvas_width * k)));
  int h = std::max(1, static_cast<int>(std::lround(canvas_height * k)));
  return {(out_width - w) / 2, (out_height - h) / 2, w, h};
}

Vec2 Letterbox::ToCanvas(Vec2 out_point, IntRect fitted, int canvas_width, int canvas_height) {
  if (fitted.Empty()) return {};
  float x = (out_point.x - fitted.x) * canvas_width / fitted.w;
  float y = (out_point.y - fitted.y) * canvas_height / fitted.h;
  return {x, canvas_height - y};
}

}  // namespace eng
