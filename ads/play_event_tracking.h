#pragma once
#include "play/play_events.h"

namespace parlor {

// The analytics of play: the level's start, its colouring and accessory steps and its completion are
// reported as the play tells them.
class PlayEventTracking {
 public:
  // Listens to `events` from now on; a second call changes nothing.
  static void Listen(PlayEvents& events);
  // Stops listening (the game's end, a test's).
  static void Stop();

  static void OnLevelStarted(const LevelStarted& event);
  static void OnStepStarted(const StepStarted& event);
  static void OnLevelCompleted(const LevelCompleted& event);
};

}  // namespace parlor
