#pragma once
#include "play/play_events.h"

namespace parlor {

// Where the ads go as the play tells it: the banner comes with the colouring and goes when an accessory
// tool is up or the stage is cleared; an interstitial may come at the start of an accessory step.
class AdPlacement {
 public:
  // Listens to `events` from now on; a second call changes nothing.
  static void Listen(PlayEvents& events);
  // Stops listening (the game's end, a test's).
  static void Stop();

  static void OnStepStarted(const StepStarted& event);
  static void OnMakeupStepStarted(const MakeupStepStarted& event);
  static void OnAccessoryToolShown(const AccessoryToolShown& event);
  static void OnStageCleared(const StageCleared& event);
};

}  // namespace parlor
