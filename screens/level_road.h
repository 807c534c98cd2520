#pragma once
#include <vector>

#include "platform/base/math.h"

namespace parlor {

class LevelConfigData;

// The level being played, as the screens read it: the level table's record at the stored level index.
class LevelRoad {
 public:
  static int CurLevelIndex();
  // Null (logged) when the table has no record at the stored index.
  static const LevelConfigData* CurrentLevel();
  static const LevelConfigData* Level(int index);
  // The shade the customer asks for and its shading colour (opaque black without a level).
  static eng::Color TargetColor();
  static eng::Color ShadeColor();
  // Three whole numbers 0..255 as an opaque colour; black (logged) when they are not three.
  static eng::Color FromBytes(const std::vector<int>& rgb);
};

}  // namespace parlor
