#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/services/pref_store.h"
#include "play/progress.h"
#include "run_parlor.h"
#include "support/scratch_folder.h"

namespace fs = std::filesystem;

namespace {

// The showcase for a few frames in a real window on a virtual display; gives the log.
std::string RunInWindow(const fs::path& dir, const std::string& extra) {
  const std::string log = (dir / "log.txt").string();
  fs::remove(log);
  const ParlorRun run = RunParlorInWindow(
      "--scene showcase --frames 5 --data-dir " + (dir / "data").string() + " --log-file " + log + " " + extra,
      "1280x1600");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  std::stringstream text;
  text << std::ifstream(log).rdbuf();
  return text.str();
}

}  // namespace

// --window picks the size; the next run without it opens as the window was left, full screen if it was.
TEST(WindowSizeTest, WindowOpensAtTheAskedSizeAndRemembersIt) {
  if (!HaveVirtualDisplay()) GTEST_SKIP() << "xvfb-run is not installed";
  ScratchFolder scratch;
  const fs::path& dir = scratch.Path();
  std::string log = RunInWindow(dir, "--window 360x640");
  EXPECT_NE(log.find("window: 360 x 640\n"), std::string::npos) << log;
  log = RunInWindow(dir, "");
  EXPECT_NE(log.find("window: 360 x 640\n"), std::string::npos) << log;

  {
    eng::PrefStore store;
    ASSERT_TRUE(store.Open((dir / "data" / "prefs.db").string()));
    EXPECT_EQ(store.GetInt(parlor::Progress::kWindowWidthKey), 360);
    EXPECT_EQ(store.GetInt(parlor::Progress::kWindowHeightKey), 640);
    store.SetInt(parlor::Progress::kFullscreenKey, 1);
    store.Close();
  }
  log = RunInWindow(dir, "--window 450x800");
  EXPECT_NE(log.find("window: 450 x 800, full screen"), std::string::npos) << log;
}
