#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "e2e/run_parlor.h"
#include "support/scratch_folder.h"

namespace {

// With --check-redraw every frame drawn only where it changed is compared, pixel for pixel, with the same
// frame drawn in full from copies made afresh: over painting with the zoomed base, the mixing board, and a
// whole level through the screens.
TEST(RedrawCheckTest, FramesDrawnWhereTheyChangedEqualFullRedraws) {
  const std::string source = PARLOR_SOURCE_DIR;
  const std::string common = " --headless --check-redraw --settings " + source + "/tests/e2e/data/dev_settings.json" +
                             " --assets-dir " + source + "/assets";
  struct Case {
    const char* name;
    std::string args;
  };
  const Case cases[] = {
      {"painting", "--scene paint --level 2 --dt 0.05 --script " + source + "/tests/e2e/scripts/redraw_paint.txt"},
      {"mixing board", "--scene mix --level 0 --dt 0.05 --script " + source + "/tests/e2e/scripts/mix_level0.txt"},
      {"a level through the screens", "--scene game --autoplay 1 --dt 0.1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder dir;
    // Scripts write their screenshots under out/ of the folder they run in.
    std::filesystem::create_directories(dir.Path() / "out");
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(dir.Path());
    const ParlorRun run = RunParlor(c.args + common + " --data-dir " + (dir / "data"));
    std::filesystem::current_path(previous);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("frames compared with a full redraw, 0 differed"), std::string::npos) << run.output;
  }
}

}  // namespace
