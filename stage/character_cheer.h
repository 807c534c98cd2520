#pragma once
#include "platform/base/math.h"
#include "platform/scene/component.h"
#include "platform/scene/routine.h"
#include "platform/scene/tween_service.h"

namespace parlor {

// Her happy reaction to a finished look or a won level: a blink and, unless motion is reduced, a little
// bounce of the character (she grows a touch and settles back to the scale she had). It rides on the
// character's object, so it goes with her.
class CharacterCheer : public eng::Component {
 public:
  static constexpr float kBounceScale = 1.06f;
  static constexpr float kBounceSeconds = 0.36f;
  static constexpr float kBlinkSeconds = 0.12f;

  // Nothing without a character on the stage. A cheer during a cheer starts over from her rest scale.
  static void Play();
  bool Bouncing() const { return bounce_.IsActive(); }

 private:
  static eng::Routine Blink();
  void Bounce();

  eng::Tween bounce_;
  eng::Vec3 rest_;
};

}  // namespace parlor
