#pragma once
#include "platform/base/math.h"

namespace eng {

// Where text sits in its box.
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

struct TextStyle {
  int size = 36;  // pixel size of the font
  Color color = Color::White();
  TextAnchor anchor = TextAnchor::UpperLeft;
  bool wrap = true;          // break lines at the box width
  float line_spacing = 1.f;  // multiple of the font's line height
};

}  // namespace eng
