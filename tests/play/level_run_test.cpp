#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/config_mgr.h"
#include "data/level_maker.h"
#include "platform/services/pref_store.h"
#include "play/level_run.h"
#include "play/play_events.h"
#include "play/progress.h"
#include "support/log_capture.h"
#include "support/scratch_folder.h"

using namespace parlor;

namespace {

// A level run over a store of its own and a three-level table; no world, no screens.
class LevelRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(store.Open(folder / "prefs.db"));
    for (int i = 0; i < 3; ++i) ConfigMgr::Ins().levelConfigDatas[i].LevelIndex = i;
    completed = events.levelCompleted.Subscribe([this](const LevelCompleted& e) { told.push_back(e); });
  }
  void TearDown() override { ConfigMgr::Ins().levelConfigDatas.clear(); }

  ScratchFolder folder;
  eng::PrefStore store;
  Progress progress{store};
  PlayEvents events;
  LevelRun run{progress, events};
  std::vector<LevelCompleted> told;
  PlayChannel<LevelCompleted>::Token completed = 0;
};

TEST_F(LevelRunTest, FinishingAdvancesTheProgressOnceUntilTheNextLevelBegins) {
  run.Begin();
  EXPECT_TRUE(run.Finish());
  EXPECT_FALSE(run.Finish()) << "a second finish of the same level does nothing";
  EXPECT_EQ(progress.CurLevelIndex(), 1);
  EXPECT_EQ(progress.TotalCompleteLevelNum(), 1);
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].levelIndex, 0) << "the level just finished";
  EXPECT_EQ(told[0].completedTotal, 1);

  run.Begin();
  EXPECT_TRUE(run.Finish());
  EXPECT_EQ(progress.CurLevelIndex(), 2);
  EXPECT_EQ(store.GetInt("CurLevelIndex"), 2);
  EXPECT_EQ(store.GetInt("TotalCompleteLevelNum"), 2);
  ASSERT_EQ(told.size(), 2u);
  EXPECT_EQ(told[1].levelIndex, 1);
}

TEST_F(LevelRunTest, PastTheTableTheMadeLevelsFollowInOrder) {
  progress.SetCurLevelIndex(2);
  LogCapture log;
  for (int i = 0; i < 3; ++i) {
    run.Begin();
    EXPECT_TRUE(run.Finish());
    const LevelConfigData* record = run.Record();
    ASSERT_NE(record, nullptr) << "level " << progress.CurLevelIndex();
    EXPECT_EQ(record->LevelIndex, 3 + i);
    EXPECT_EQ(record->ColorName, "Made_" + std::to_string(3 + i));
  }
  EXPECT_EQ(progress.CurLevelIndex(), 5);
  EXPECT_EQ(store.GetInt("CurLevelIndex"), 5);
  EXPECT_EQ(progress.TotalCompleteLevelNum(), 3);
  ASSERT_EQ(told.size(), 3u);
  EXPECT_EQ(told[2].levelIndex, 4) << "the events name the level played";
  EXPECT_EQ(told[2].completedTotal, 3);
  EXPECT_TRUE(log.Problems().empty()) << log.Problems()[0];
}

TEST_F(LevelRunTest, TheVeryLastLevelStaysAndSaysSoOnce) {
  progress.SetCurLevelIndex(LevelMaker::kLastLevel);
  LogCapture log;
  for (int i = 0; i < 3; ++i) {
    run.Begin();
    EXPECT_TRUE(run.Finish());
  }
  EXPECT_EQ(progress.CurLevelIndex(), LevelMaker::kLastLevel);
  EXPECT_EQ(progress.TotalCompleteLevelNum(), 3) << "each finish still counts";
  ASSERT_EQ(log.Problems().size(), 1u);
  EXPECT_NE(log.Problems()[0].find("past the last level"), std::string::npos) << log.Problems()[0];
}

TEST_F(LevelRunTest, EachLevelKeepsItsBestStarsUnderItsOwnKeyAndTheyAddUp) {
  const auto finishWith = [&](int score) {
    run.Begin();
    run.CommitMix({eng::Color{1, 1, 1, 1}, eng::Color{1, 1, 1, 1}, score});
    const int stars = run.KeepStars();
    run.Finish();
    return stars;
  };
  EXPECT_EQ(progress.TotalStars(), 0);
  EXPECT_EQ(finishWith(66), 2);
  EXPECT_EQ(finishWith(100), 3);
  EXPECT_EQ(store.GetInt("LevelStars_0", -1), 2);
  EXPECT_EQ(store.GetInt("LevelStars_1", -1), 3);
  EXPECT_EQ(progress.TotalStars(), 5);
  // A second try at a level keeps the better result only.
  run.Begin();
  run.CommitMix({eng::Color{1, 1, 1, 1}, eng::Color{1, 1, 1, 1}, 33});
  EXPECT_EQ(run.KeepStars(), 1);
  run.CommitMix({eng::Color{1, 1, 1, 1}, eng::Color{1, 1, 1, 1}, 100});
  EXPECT_EQ(run.KeepStars(), 3);
  run.CommitMix({eng::Color{1, 1, 1, 1}, eng::Color{1, 1, 1, 1}, 50});
  run.KeepStars();
  EXPECT_EQ(progress.LevelStars(2), 3);
  EXPECT_EQ(progress.TotalStars(), 8);
  EXPECT_EQ(progress.CurLevelIndex(), 2) << "keeping stars moves no level";
}

TEST_F(LevelRunTest, TheCommittedMixTravelsToTheScoreAndToItsListeners) {
  std::vector<MixCommitted> mixes;
  auto token = events.mixCommitted.Subscribe([&](const MixCommitted& e) { mixes.push_back(e); });
  const MixResult mix{eng::Color{1, 0.5f, 0.4f, 1}, eng::Color{0.6f, 0.3f, 0.2f, 1}, 66};
  run.CommitMix(mix);
  EXPECT_EQ(run.Score(), 66);
  EXPECT_EQ(run.Mix().mixed, mix.mixed);
  EXPECT_EQ(run.Mix().shade, mix.shade);
  ASSERT_EQ(mixes.size(), 1u);
  EXPECT_EQ(mixes[0].mix.score, 66);
  run.Begin();
  run.Finish();
  EXPECT_EQ(run.Score(), 66) << "the score stays for the finish screen, past the finish";
  events.mixCommitted.Unsubscribe(token);
  run.Reset();
  EXPECT_EQ(run.Score(), 0);
  EXPECT_EQ(run.Step(), 0);
}

TEST_F(LevelRunTest, AScenesLevelIsPlayedWhileTheEventsNameTheStoredLevel) {
  std::vector<StepStarted> steps;
  auto token = events.stepStarted.Subscribe([&](const StepStarted& e) { steps.push_back(e); });
  progress.SetCurLevelIndex(1);
  run.SetLevelOverride(2);
  EXPECT_EQ(run.LevelIndex(), 2);
  ASSERT_NE(run.Record(), nullptr);
  EXPECT_EQ(run.Record()->LevelIndex, 2);
  run.StartColouring();
  run.StartAccessories();
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_EQ(steps[0].levelIndex, 1);
  EXPECT_EQ(steps[0].kind, StepKind::Colouring);
  EXPECT_EQ(steps[1].kind, StepKind::Accessories);
  events.stepStarted.Unsubscribe(token);
  run.SetLevelOverride(7);
  ASSERT_NE(run.Record(), nullptr) << "a made level past the table";
  EXPECT_EQ(run.Record()->LevelIndex, 7);
  run.SetLevelOverride(LevelMaker::kLastLevel + 1);
  LogCapture log;
  EXPECT_EQ(run.Record(), nullptr);
  EXPECT_EQ(log.Problems().size(), 1u);
}

// Listeners are told in the order they came; one that leaves, or lets another leave, while an event is
// told is not told again, and one that comes in meanwhile hears only the next.
TEST(PlayChannel, ListenersComeAndGoSafelyWhileAnEventIsTold) {
  PlayChannel<LevelStarted> channel;
  std::vector<std::string> heard;
  PlayChannel<LevelStarted>::Token second = 0, late = 0;
  const auto first = channel.Subscribe([&](const LevelStarted& e) {
    heard.push_back("first " + std::to_string(e.levelIndex));
    channel.Unsubscribe(second);
    if (!late) late = channel.Subscribe([&](const LevelStarted&) { heard.push_back("late"); });
  });
  second = channel.Subscribe([&](const LevelStarted&) { heard.push_back("second"); });
  channel.Publish({4});
  EXPECT_EQ(heard, (std::vector<std::string>{"first 4"}));
  channel.Publish({5});
  EXPECT_EQ(heard, (std::vector<std::string>{"first 4", "first 5", "late"}));
  channel.Unsubscribe(first);
  channel.Unsubscribe(late);
  EXPECT_EQ(channel.ListenerCount(), 0u);
  channel.Publish({6});
  EXPECT_EQ(heard.size(), 3u);
}

}  // namespace
