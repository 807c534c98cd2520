#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "run_parlor.h"
#include "support/scratch_folder.h"

namespace fs = std::filesystem;

// The game in a real window on a virtual display: a scripted tap on the showcase's button is clicked.
TEST(WindowTest, PlaysInAWindowOnAVirtualDisplay) {
  if (!HaveVirtualDisplay()) GTEST_SKIP() << "xvfb-run is not installed";
  ScratchFolder scratch;
  const fs::path& dir = scratch.Path();
  std::ofstream(dir / "tap.script") << "wait 0.2\ntap Canvas/PlayButton\nwait 0.2\n";
  const std::string shot = (dir / "shot.png").string();
  const std::string args = "--scene showcase --data-dir " + (dir / "data").string() + " --log-file " +
                           (dir / "log.txt").string() + " --script " + (dir / "tap.script").string() +
                           " --screenshot " + shot;
  const ParlorRun run = RunParlorInWindow(args);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  const std::string& output = run.output;
  EXPECT_NE(output.find("ran in a window"), std::string::npos) << output;
  std::stringstream log;
  log << std::ifstream(dir / "log.txt").rdbuf();
  EXPECT_NE(log.str().find("showcase: play pressed"), std::string::npos) << log.str();
  // Which way frames reach the window, and why, is said once.
  EXPECT_NE(log.str().find("window: frames shown through "), std::string::npos) << log.str();
  EXPECT_GT(fs::file_size(shot), 10000u);
}
