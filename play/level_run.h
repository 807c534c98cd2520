#pragma once
#include <optional>
#include <string>

#include "play/mix_result.h"

namespace parlor {

class LevelConfigData;
class PlayEvents;
class Progress;

// The level under way: which level it is and its record, the accessory step on screen, the committed mix
// (colours and score) and the accessory choices. Finishing it advances the progress exactly once.
class LevelRun {
 public:
  LevelRun(Progress& progress, PlayEvents& events);
  // The game's level under way, over the main progress and play events.
  static LevelRun& Main();

  // Forgets everything of the level under way, as a new stage does.
  void Reset();

  // The level being played: the stored level index, or the one a scene chose.
  int LevelIndex() const;
  void SetLevelOverride(std::optional<int> index) { levelOverride_ = index; }
  const std::optional<int>& LevelOverride() const { return levelOverride_; }
  // Its record, the table's or a made one past the table; null (logged) when there is none.
  const LevelConfigData* Record() const;

  // The customer's task of a level has begun: it can be finished once more.
  void Begin();
  // The colouring or the accessories of the level begin (told to the listeners).
  void StartColouring();
  void StartAccessories();
  // What the stage tells of the level: an accessory step is starting, an accessory tool is up, the stage
  // has been cleared.
  void StartMakeupStep();
  void ShowAccessoryTool();
  void ClearStage();

  // The accessory step on screen; it keeps its value from one level to the next.
  int Step() const { return step_; }
  void SetStep(int step) { step_ = step; }

  // The player's committed mix; it stays until the next commit.
  void CommitMix(const MixResult& mix);
  const MixResult& Mix() const { return mix_; }
  int Score() const { return mix_.score; }
  // A scene that starts at the painting sets the score it shows at the finish.
  void SetScore(int score) { mix_.score = score; }

  // The accessory the character wears in a category (its card index, -1 while none).
  int AccessoryChoice(const std::string& character, const std::string& prefix) const;
  void ChooseAccessory(const std::string& character, const std::string& prefix, int index);

  // Keeps the stars the committed mix earns for the level under way (the best stays); gives this run's.
  int KeepStars();

  // Counts the level as completed and moves the progress to the next level; a second call before the next
  // Begin does nothing. False when it did nothing.
  bool Finish();
  bool Finished() const { return finished_; }

 private:
  Progress& progress_;
  PlayEvents& events_;
  std::optional<int> levelOverride_;
  int step_ = 0;
  MixResult mix_;
  bool finished_ = false;
};

}  // namespace parlor
