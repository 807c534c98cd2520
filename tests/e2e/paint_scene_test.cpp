#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "e2e/run_parlor.h"
#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

// The kept scripts paint whole levels in the paint scene; each run writes its screenshots under out/.
class PaintSceneTest : public ::testing::Test {
 protected:
  ParlorRun Paint(int level, const std::string& script) {
    fs::create_directories(dir.Path() / "out");
    const std::string source = PARLOR_SOURCE_DIR;
    return RunParlor("--headless --scene paint --level " + std::to_string(level) + " --settings " + source +
                     "/tests/e2e/data/dev_settings.json --data-dir " + (dir.Path() / "data").string() + " --script " +
                     source + "/tests/e2e/scripts/" + script + " --assets-dir " + source + "/assets");
  }
  ScratchFolder dir;
};

TEST_F(PaintSceneTest, AWholeEyeshadowAndLipstickLevelArePainted) {
  struct Case {
    int level;
    const char* script;
    std::vector<const char*> shots;
  };
  const Case cases[] = {
      {2,
       "paint_eyeshadow.txt",
       {"eyeshadow_start", "eyeshadow_mid_stroke", "eyeshadow_after_switch", "eyeshadow_end"}},
      {1, "paint_lipstick.txt", {"lipstick_start", "lipstick_end"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    const fs::path previous = fs::current_path();
    fs::current_path(dir.Path());
    const ParlorRun run = Paint(c.level, c.script);
    fs::current_path(previous);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    for (const char* shot : c.shots) EXPECT_TRUE(fs::exists(dir.Path() / "out" / (std::string(shot) + ".png"))) << shot;
  }
}

TEST_F(PaintSceneTest, AFailedExpectationStopsTheRunNamingTheLine) {
  std::ofstream(dir.Path() / "bad.txt") << "wait 0.1\nexpect Stage/ToolParent/KouHong shown\n";
  const ParlorRun run = RunParlor("--headless --scene paint --level 1 --data-dir " + (dir.Path() / "data").string() +
                                  " --script " + (dir.Path() / "bad.txt").string());
  EXPECT_EQ(run.exitCode, 2) << run.output;
  EXPECT_NE(run.output.find("bad.txt:2: expected 'Stage/ToolParent/KouHong' to be shown"), std::string::npos)
      << run.output;
}

TEST_F(PaintSceneTest, TheLevelMustBeInTheTable) {
  const ParlorRun run = RunParlor("--headless --scene paint --level 99 --data-dir " + (dir.Path() / "data").string());
  EXPECT_EQ(run.exitCode, 2) << run.output;
  EXPECT_NE(run.output.find("--level: no level 99"), std::string::npos) << run.output;
}

}  // namespace
