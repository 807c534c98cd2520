#pragma once
#include "platform/base/math.h"
#include "platform/ui/font_cache.h"

namespace eng {

// Where text sits in its box.
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

struct TextStyle {
  int size = 36;  // pixel size of the font
  Color color = Color::White();
  TextAnchor anchor = TextAnchor::UpperLeft;
  bool wrap = true;         // break lines at the box width
  float lineSpacing = 1.f;  // multiple of the font's line height
  // The font for what belongs to no other script (Latin letters, digits, signs, spaces); Chinese and
  // Thai runs always take their own fonts.
  Script font = Script::Latin;
};

}  // namespace eng
