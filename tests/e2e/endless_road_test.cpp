// The road past the level table: the made levels played by the real game, headless, through the screens.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/level_maker.h"
#include "platform/base/json.h"
#include "platform/services/pref_store.h"
#include "run_parlor.h"
#include "support/scratch_folder.h"

namespace fs = std::filesystem;

namespace {

struct GameEvent {
  std::string name;
  eng::Json properties;
};

// The analytics events of a run's log, in order.
std::vector<GameEvent> GameEvents(const fs::path& log) {
  std::vector<GameEvent> events;
  std::ifstream in(log);
  for (std::string line; std::getline(in, line);) {
    auto json = eng::ParseJson(line);
    if (!json || (*json)["method"] != "logThinkingDataEvent") continue;
    events.push_back({(*json)["args"][0].get<std::string>(), (*json)["args"][1]});
  }
  return events;
}

std::vector<int> LevelIds(const std::vector<GameEvent>& events, const std::string& name) {
  std::vector<int> ids;
  for (const GameEvent& e : events)
    if (e.name == name) ids.push_back(e.properties["level_ID"].get<int>());
  return ids;
}

int Stored(const fs::path& dataDir, const char* key) {
  eng::PrefStore store;
  EXPECT_TRUE(store.Open((dataDir / "prefs.db").string()));
  return store.GetInt(key, -1);
}

}  // namespace

TEST(EndlessRoad, FortyLevelsPlayInOrderPastTheTableAndCountEach) {
  ScratchFolder scratch;
  const fs::path data = scratch.Path() / "data";
  const ParlorRun run = RunParlor("--headless --scene game --autoplay 40 --data-dir " + data.string());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  for (int level : {13, 14, 15, 17, 39}) {
    const std::string kind = level < 14 ? (level % 2 ? "KouHong" : "YanYing") : parlor::LevelMaker::KindOf(level);
    const std::string line = "level " + std::to_string(level) + " " + kind + " match 100%";
    EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output;
  }
  EXPECT_EQ(Stored(data, "CurLevelIndex"), 40);
  EXPECT_EQ(Stored(data, "TotalCompleteLevelNum"), 40);

  const std::vector<GameEvent> events = GameEvents(data / "events.log");
  std::vector<int> road(40);
  for (int i = 0; i < 40; ++i) road[i] = i;
  EXPECT_EQ(LevelIds(events, "level_start"), road);
  EXPECT_EQ(LevelIds(events, "level_complete"), road);
  // The interstitials of the made levels come at the steps their records list, as the table's do.
  int madeAds = 0;
  for (const GameEvent& e : events) {
    if (e.name != "ad_triger") continue;
    const int level = e.properties["level_ID"].get<int>();
    if (level < 14) continue;
    ++madeAds;
    const std::vector<int> steps = parlor::LevelMaker::Make(level).InterAdPos;
    const int step = e.properties["step2"].get<int>() + 1;
    EXPECT_NE(std::find(steps.begin(), steps.end(), step), steps.end()) << "level " << level << " step " << step;
  }
  EXPECT_GT(madeAds, 5) << "the ad rules go on past the table";
}

TEST(EndlessRoad, AMadeLevelPlaysTheSameInTwoRuns) {
  struct Case {
    int level;
    const char* kind;
  };
  for (const Case& c : {Case{22, "YanYing"}, Case{17, "SaiHong"}}) {
    SCOPED_TRACE(c.level);
    std::vector<std::vector<std::string>> runs;
    for (int attempt = 0; attempt < 2; ++attempt) {
      ScratchFolder scratch;
      const fs::path data = scratch.Path() / "data";
      {
        fs::create_directories(data);
        eng::PrefStore store;
        ASSERT_TRUE(store.Open((data / "prefs.db").string()));
        store.SetInt("CurLevelIndex", c.level);
        store.Close();
      }
      const ParlorRun run = RunParlor("--headless --scene game --autoplay 1 --data-dir " + data.string());
      ASSERT_EQ(run.exitCode, 0) << run.output;
      const std::string line = "level " + std::to_string(c.level) + " " + c.kind + " match 100%";
      ASSERT_NE(run.output.find(line), std::string::npos) << run.output;
      std::vector<std::string> lines;
      for (const GameEvent& e : GameEvents(data / "events.log")) lines.push_back(e.name + " " + e.properties.dump());
      runs.push_back(lines);
    }
    EXPECT_EQ(runs[0], runs[1]);
  }
}
