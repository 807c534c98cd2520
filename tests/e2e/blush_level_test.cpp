// A blush level, made past the table, played by the real game headless from the stored level on.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/services/pref_store.h"
#include "run_parlor.h"
#include "support/scratch_folder.h"

namespace fs = std::filesystem;

TEST(BlushLevel, AMadeBlushLevelPlaysToTheEndUnderAutoplay) {
  ScratchFolder scratch;
  const fs::path data = scratch.Path() / "data";
  fs::create_directories(data);
  {
    eng::PrefStore store;
    ASSERT_TRUE(store.Open((data / "prefs.db").string()));
    // Level 17 is blush and ends with the accessory steps.
    store.SetInt("CurLevelIndex", 17);
    store.Close();
  }
  const ParlorRun run = RunParlor("--headless --scene game --autoplay 1 --data-dir " + data.string());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("level 17 SaiHong match 100%"), std::string::npos) << run.output;
  eng::PrefStore store;
  ASSERT_TRUE(store.Open((data / "prefs.db").string()));
  EXPECT_EQ(store.GetInt("CurLevelIndex", -1), 18);
}
