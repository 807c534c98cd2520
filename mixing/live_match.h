#pragma once
#include "platform/base/handle.h"

namespace eng {
class GameObject;
}

namespace parlor {

// The match bar under the colours while the player mixes: its fill and percentage follow every drop,
// and a short glow plays each time the match comes up to 100.
class LiveMatch {
 public:
  static constexpr float kGlowIn = 0.15f, kGlowOut = 0.55f;

  eng::Handle<eng::GameObject> fill, percent, glow;

  // Shows `progress` (0..100); true when it has just come up to 100 from below (the glow then plays).
  bool Show(float progress);
  void Stop();

 private:
  void PlayGlow();

  float shown_ = 0;
};

}  // namespace parlor
