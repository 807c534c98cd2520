#pragma once
#include "play/mix_result.h"
#include "play/play_channel.h"

namespace parlor {

// The events name the stored level index (not a level a scene chose to show).

// A level's customer task has begun.
struct LevelStarted {
  int levelIndex = 0;
};

// Which part of a level a step belongs to.
enum class StepKind { Colouring = 1, Accessories = 2 };

// The player has moved on to the colouring or the accessories of a level.
struct StepStarted {
  int levelIndex = 0;
  StepKind kind = StepKind::Colouring;
};

// One of the level's accessory steps is starting on the stage (`step` counts from 0).
struct MakeupStepStarted {
  int levelIndex = 0;
  int step = 0;
};

// An accessory tool is up on the stage.
struct AccessoryToolShown {
  int levelIndex = 0;
};

// The stage has been cleared of the level, for the next one or on the way home.
struct StageCleared {
  int levelIndex = 0;
};

// The player has committed a colour mix.
struct MixCommitted {
  int levelIndex = 0;
  MixResult mix;
};

// A level has been counted as completed: the index of the level just finished and the new total of
// completed levels.
struct LevelCompleted {
  int levelIndex = 0;
  int completedTotal = 0;
};

// The events of play that services (ads placement, analytics) listen to.
class PlayEvents {
 public:
  static PlayEvents& Main();

  PlayChannel<LevelStarted> levelStarted;
  PlayChannel<StepStarted> stepStarted;
  PlayChannel<MixCommitted> mixCommitted;
  PlayChannel<LevelCompleted> levelCompleted;
  PlayChannel<MakeupStepStarted> makeupStepStarted;
  PlayChannel<AccessoryToolShown> accessoryToolShown;
  PlayChannel<StageCleared> stageCleared;
};

}  // namespace parlor
