#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/run_parlor.h"
#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

// The lines of `output` that begin with one of `prefixes`, in order.
std::vector<std::string> LinesStarting(const std::string& output, const std::vector<std::string>& prefixes) {
  std::vector<std::string> lines;
  std::istringstream in(output);
  for (std::string line; std::getline(in, line);)
    for (const std::string& prefix : prefixes)
      if (line.rfind(prefix, 0) == 0) lines.push_back(line);
  return lines;
}

// The kept scripts play the mixing board in the mix scene; screenshots go under out/.
class MixSceneTest : public ::testing::Test {
 protected:
  ParlorRun Mix(int level, const std::string& script) {
    fs::create_directories(dir.Path() / "out");
    const std::string source = PARLOR_SOURCE_DIR;
    const fs::path previous = fs::current_path();
    fs::current_path(dir.Path());
    ParlorRun run =
        RunParlor("--headless --lang ChineseSimplified --scene mix --level " + std::to_string(level) + " --settings " +
                  source + "/tests/e2e/data/dev_settings.json --data-dir " + (dir.Path() / "data").string() +
                  " --script " + source + "/tests/e2e/scripts/" + script + " --assets-dir " + source + "/assets");
    fs::current_path(previous);
    return run;
  }
  ScratchFolder dir;
};

TEST_F(MixSceneTest, TheFirstLevelMixedWithTheTutorialCommitsItsTargetAt100) {
  const ParlorRun run = Mix(0, "mix_level0.txt");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // Level 0's target (245, 171, 133) and shading colour (172, 120, 93), in display units, and 100.
  EXPECT_EQ(LinesStarting(run.output, {"mix: committed"}),
            (std::vector<std::string>{"mix: committed colour (0.961, 0.671, 0.522, 1) = 245,171,133; shading "
                                      "(0.675, 0.471, 0.365, 1) = 172,120,93; progress 100"}));
  for (const char* shot : {"mix_before", "mix_board_hint", "mix_mid", "mix_confirm"})
    EXPECT_TRUE(fs::exists(dir.Path() / "out" / (std::string(shot) + ".png"))) << shot;
}

TEST_F(MixSceneTest, OnlyReleasesInTheDropAreaAfterAPressCountAndOnlyTheLastPress) {
  const ParlorRun run = Mix(6, "mix_rules.txt");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // The drop before any press and the release high on the board count nothing; of colours 3 and 1
  // pressed one after the other only 1 is dropped, after 3 had aimed the brush at the target (66 -> 100).
  EXPECT_EQ(LinesStarting(run.output, {"Level_1_index", "目前已点击次数", "CurProgress"}),
            (std::vector<std::string>{"Level_1_index = 0", "目前已点击次数 - >>1|0|0", "Level_1_index = 1",
                                      "目前已点击次数 - >>1|1|0", "Level_1_index = 2", "CurProgress - >66",
                                      "Level_1_index = 0", "目前已点击次数 - >>2|1|0"}));
  EXPECT_EQ(LinesStarting(run.output, {"mix: committed"}), std::vector<std::string>{});
}

TEST_F(MixSceneTest, ColoursDraggedOntoThePaletteDropAndTheMatchFollowsEachDrop) {
  const ParlorRun run = Mix(6, "mix_drag_live.txt");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // The reset after the commit empties the bar.
  EXPECT_EQ(LinesStarting(run.output, {"Live match", "The mix matches"}),
            (std::vector<std::string>{"Live match: 33%", "Live match: 66%", "Live match: 100%", "The mix matches: 100%",
                                      "Live match: 33%", "Live match: 0%"}));
  const std::vector<std::string> committed = LinesStarting(run.output, {"mix: committed"});
  ASSERT_EQ(committed.size(), 1u);
  EXPECT_NE(committed[0].find("progress 33"), std::string::npos) << committed[0];
  for (const char* shot : {"mix_live_66", "mix_live_glow"})
    EXPECT_TRUE(fs::exists(dir.Path() / "out" / (std::string(shot) + ".png"))) << shot;
}

TEST_F(MixSceneTest, TheLevelMustBeInTheTable) {
  const ParlorRun run = RunParlor("--headless --scene mix --level 99 --data-dir " + (dir.Path() / "data").string());
  EXPECT_EQ(run.exitCode, 2) << run.output;
  EXPECT_NE(run.output.find("--level: no level 99"), std::string::npos) << run.output;
}

}  // namespace
