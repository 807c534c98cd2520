#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "run_parlor.h"
#include "support/scratch_folder.h"

namespace fs = std::filesystem;

namespace {

// The colour-blind aid, the text size and reduced motion are kept in the preference store the moment they are
// switched: a run killed right after switching them leaves them on for the next runs, in the same SQLite file,
// and the next match on the board is celebrated without flying pieces.
TEST(PlayerOptionsTest, TheNewSwitchesSurviveAKill) {
  ScratchFolder scratch;
  const std::string source = PARLOR_SOURCE_DIR;
  const std::string data = (scratch.Path() / "data").string();
  const std::string common = " --headless --scene game --lang English --data-dir " + data + " --assets-dir " + source +
                             "/assets --script " + source + "/tests/e2e/scripts/";
  // The first run is killed (no clean shut-down) once its screenshot says the switches are set.
  const std::string shot = (scratch.Path() / "switched.png").string();
  const std::string first = "cd " + scratch.Path().string() + " && (" + PARLOR_EXE + common +
                            "switch_options.txt --frames 100000000 >run1.log 2>&1 & pid=$!; n=0; "
                            "while [ ! -f " +
                            shot +
                            " ] && [ $n -lt 1200 ]; do sleep 0.1; n=$((n+1)); done; "
                            "sleep 0.2; kill -9 $pid; wait $pid; echo exit=$?)";
  FILE* pipe = popen(first.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  char line[256] = {};
  std::string said;
  while (fgets(line, sizeof line, pipe)) said += line;
  pclose(pipe);
  ASSERT_TRUE(fs::exists(shot)) << "the first run never switched them";
  EXPECT_NE(said.find("exit=137"), std::string::npos) << "the first run was to be killed: " << said;
  EXPECT_TRUE(fs::exists(scratch.Path() / "data" / "prefs.db"));

  const ParlorRun second = RunParlor(common + "check_options.txt");
  EXPECT_EQ(second.exitCode, 0) << second.output;
  const ParlorRun mixing = RunParlor(
      " --headless --scene mix --level 0 --settings " + source + "/tests/e2e/data/dev_settings.json --data-dir " +
      data + " --assets-dir " + source + "/assets --script " + source + "/tests/e2e/scripts/mix_reduced_motion.txt");
  EXPECT_EQ(mixing.exitCode, 0) << mixing.output;
}

}  // namespace
