#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "e2e/run_parlor.h"
#include "support/scratch_folder.h"

namespace {

struct RedrawCase {
  const char* name;
  std::string args;
};

// The case's name stands for it in the test list.
void PrintTo(const RedrawCase& c, std::ostream* out) { *out << c.name; }

class RedrawCheckTest : public ::testing::TestWithParam<RedrawCase> {};

// With --check-redraw every frame drawn only where it changed is compared, pixel for pixel, with the same
// frame drawn in full from copies made afresh. Each case runs the game in a folder of its own.
TEST_P(RedrawCheckTest, FramesDrawnWhereTheyChangedEqualFullRedraws) {
  const std::string source = PARLOR_SOURCE_DIR;
  const std::string common = " --headless --check-redraw --settings " + source + "/tests/e2e/data/dev_settings.json" +
                             " --assets-dir " + source + "/assets";
  ScratchFolder dir;
  // Scripts write their screenshots under out/ of the folder they run in.
  std::filesystem::create_directories(dir.Path() / "out");
  const ParlorRun run = RunParlor(GetParam().args + common + " --data-dir " + (dir / "data"), dir.Path().string());
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("frames compared with a full redraw, 0 differed"), std::string::npos) << run.output;
}

const std::string kSource = PARLOR_SOURCE_DIR;

// Painting with the zoomed base, the mixing board, and a whole level through the screens.
INSTANTIATE_TEST_SUITE_P(
    Scenes, RedrawCheckTest,
    ::testing::Values(RedrawCase{"Painting", "--scene paint --level 2 --dt 0.05 --script " + kSource +
                                                 "/tests/e2e/scripts/redraw_paint.txt"},
                      RedrawCase{"MixingBoard", "--scene mix --lang ChineseSimplified --level 0 --dt 0.05 --script " +
                                                    kSource + "/tests/e2e/scripts/mix_level0.txt"},
                      RedrawCase{"LevelThroughTheScreens", "--scene game --autoplay 1 --dt 0.1"}),
    [](const ::testing::TestParamInfo<RedrawCase>& info) { return std::string(info.param.name); });

}  // namespace
