#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/services/pref_store.h"
#include "run_parlor.h"
#include "support/scratch_folder.h"

namespace fs = std::filesystem;

namespace {

const std::string kScripts = std::string(PARLOR_SOURCE_DIR) + "/tests/e2e/scripts/";

int Stored(const fs::path& dataDir, const char* key) {
  eng::PrefStore store;
  EXPECT_TRUE(store.Open((dataDir / "prefs.db").string()));
  return store.GetInt(key, -1);
}

}  // namespace

// A whole level without a pointer, headless: the scripts check the focus at every step, and the level
// counts as played.
TEST(KeyboardPlay, AWholeLevelIsPlayedWithKeysOrAGameControllerAlone) {
  for (const char* script : {"keys_level0.txt", "gamepad_level0.txt"}) {
    SCOPED_TRACE(script);
    ScratchFolder scratch;
    const fs::path data = scratch.Path() / "data";
    const ParlorRun run =
        RunParlor("--headless --lang English --data-dir " + data.string() + " --script " + kScripts + script);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(Stored(data, "CurLevelIndex"), 1);
    EXPECT_EQ(Stored(data, "TotalCompleteLevelNum"), 1);
  }
}

TEST(KeyboardPlay, TheControllerIsHeardPluggedInAndOut) {
  ScratchFolder scratch;
  const ParlorRun run = RunParlor("--headless --lang English --data-dir " + (scratch.Path() / "data").string() +
                                  " --script " + kScripts + "gamepad_level0.txt");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  ExpectInOrder(run.output, {"gamepad: connected", "gamepad: disconnected"});
}

// In a real window on a virtual display the controller's events come through the window's event loop.
TEST(KeyboardPlay, AGameControllerPlaysInAWindow) {
  if (!HaveVirtualDisplay()) GTEST_SKIP() << "xvfb-run is not installed";
  ScratchFolder scratch;
  const ParlorRun run =
      RunParlorInWindow("--scene game --lang English --data-dir " + (scratch.Path() / "data").string() + " --script " +
                        kScripts + "gamepad_window.txt");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  const std::string& output = run.output;
  ExpectInOrder(output, {"gamepad: connected", "ran in a window"});
}
