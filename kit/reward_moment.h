#pragma once
#include "kit/reward_burst.h"
#include "platform/base/math.h"

namespace parlor {

// The game's small celebrations: a chime, and sparkles with confetti over the scene on the reward layer;
// a better result throws more and rings longer. With motion reduced the pieces give way to a glow.
class RewardMoment {
 public:
  // A match, a finished look, a won level's one star; up to three stars.
  static constexpr int kSmallest = 1, kBiggest = 3;

  // Celebrates at `at` (a screen point: canvas pixels, origin at the bottom left) with `strength`
  // 1..3 (clamped).
  static void Celebrate(eng::Vec2 at, int strength, RewardBurst::Spread spread = RewardBurst::Spread::Round);
  // How many pieces a celebration of `strength` throws, and how far (pixels).
  static int PiecesFor(int strength);
  static float ReachFor(int strength);
  // The sound of a celebration of `strength` ("Sound/chime" or, for three stars, "Sound/chime_big").
  static const char* ChimeFor(int strength);
};

}  // namespace parlor
