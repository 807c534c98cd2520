// Taps and keys the screens must not take: a button sliding in under a finger, a stroke on the board
// under the quit dialog, the back key under a full-screen ad. Each script runs the real game headless.
#include <gtest/gtest.h>

#include <string>

#include "run_parlor.h"
#include "support/scratch_folder.h"

namespace {

TEST(ScreenGuardsTest, TapsAndKeysMeantForSomethingElseAreNotTaken) {
  struct Case {
    const char* script;
    const char* scene;
  };
  const Case cases[] = {
      {"finish_double_tap.txt", "--scene paint --level 1"},
      {"board_under_quit_dialog.txt", "--scene mix --level 6"},
      {"back_under_reward_video.txt", "--ads fill"},
  };
  const std::string source = PARLOR_SOURCE_DIR;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    ScratchFolder dir;
    const ParlorRun run =
        RunParlor("--headless --lang ChineseSimplified " + std::string(c.scene) + " --settings " + source +
                  "/tests/e2e/data/dev_settings.json --data-dir " + (dir.Path() / "data").string() + " --script " +
                  source + "/tests/e2e/scripts/" + c.script + " --assets-dir " + source + "/assets");
    EXPECT_EQ(run.exitCode, 0) << run.output;
  }
}

}  // namespace
