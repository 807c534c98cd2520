#pragma once
#include <string>

namespace eng {
class World;
}

namespace parlor {

// What an input script's `dump DIR` writes: every paint surface that takes strokes leaves its measured
// mask region as "<layer>.png" and one line "<layer> <painted share>" in "shares.txt", so a test can
// count the mask itself and compare.
class PaintMaskDump {
 public:
  static bool Write(const eng::World& world, const std::string& dir);
};

}  // namespace parlor
