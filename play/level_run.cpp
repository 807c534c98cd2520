#include "play/level_run.h"

#include "data/config_mgr.h"
#include "platform/base/log.h"
#include "play/mix_rules.h"
#include "play/play_events.h"
#include "play/progress.h"

namespace parlor {

LevelRun::LevelRun(Progress& progress, PlayEvents& events) : progress_(progress), events_(events) {}

LevelRun& LevelRun::Main() {
  static LevelRun run(Progress::Main(), PlayEvents::Main());
  return run;
}

void LevelRun::Reset() {
  levelOverride_.reset();
  step_ = 0;
  mix_ = {};
  finished_ = false;
}

int LevelRun::LevelIndex() const { return levelOverride_.value_or(progress_.CurLevelIndex()); }

const LevelConfigData* LevelRun::Record() const {
  const int index = LevelIndex();
  const LevelConfigData* level = ConfigMgr::Ins().LevelRecord(index);
  if (!level) eng::Log::Error("LevelRun: there is no level " + std::to_string(index));
  return level;
}

void LevelRun::Begin() {
  finished_ = false;
  events_.levelStarted.Publish({progress_.CurLevelIndex()});
}

void LevelRun::StartColouring() { events_.stepStarted.Publish({progress_.CurLevelIndex(), StepKind::Colouring}); }

void LevelRun::StartAccessories() { events_.stepStarted.Publish({progress_.CurLevelIndex(), StepKind::Accessories}); }

void LevelRun::StartMakeupStep() { events_.makeupStepStarted.Publish({progress_.CurLevelIndex(), step_}); }

void LevelRun::ShowAccessoryTool() { events_.accessoryToolShown.Publish({progress_.CurLevelIndex()}); }

void LevelRun::ClearStage() { events_.stageCleared.Publish({progress_.CurLevelIndex()}); }

void LevelRun::CommitMix(const MixResult& mix) {
  mix_ = mix;
  events_.mixCommitted.Publish({progress_.CurLevelIndex(), mix_});
}

int LevelRun::AccessoryChoice(const std::string& character, const std::string& prefix) const {
  return progress_.AccessoryChoice(character, prefix);
}

void LevelRun::ChooseAccessory(const std::string& character, const std::string& prefix, int index) {
  progress_.SetAccessoryChoice(character, prefix, index);
}

int LevelRun::KeepStars() {
  const int stars = MixRules::Stars(static_cast<float>(mix_.score));
  progress_.KeepLevelStars(progress_.CurLevelIndex(), stars);
  return stars;
}

bool LevelRun::Finish() {
  if (finished_) return false;
  finished_ = true;
  const int finishedLevel = progress_.CurLevelIndex();
  progress_.FinishLevel();
  events_.levelCompleted.Publish({finishedLevel, progress_.TotalCompleteLevelNum()});
  return true;
}

}  // namespace parlor
