#pragma once
#include "platform/base/math.h"

namespace parlor {

// What a committed colour mix gives the level: the mixed colour, the shading colour beside it, and the
// mix's progress 0..100, which is the level's score.
struct MixResult {
  eng::Color mixed;
  eng::Color shade;
  int score = 0;
};

}  // namespace parlor
