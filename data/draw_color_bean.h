#pragma once
#include "platform/base/math.h"

namespace parlor {

// One colour of a level's colour table: row x, position y within the row, and the colour with
// red, green and blue in 0..255 as written in the file (alpha 1; an unreadable colour is 0,0,0,0).
class DrawColorBean {
 public:
  int x = 0;
  int y = 0;
  eng::Color mColor;

  DrawColorBean() = default;
  DrawColorBean(int x_, int y_, eng::Color color) : x(x_), y(y_), mColor(color) {}

  bool operator==(const DrawColorBean&) const = default;
};

}  // namespace parlor
