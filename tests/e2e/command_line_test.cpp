#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "run_parlor.h"
#include "support/scratch_folder.h"

namespace fs = std::filesystem;

class CommandLineTest : public ::testing::Test {
 protected:
  std::string Write(const std::string& name, const std::string& text) {
    std::ofstream(dir / name) << text;
    return (dir / name).string();
  }
  ScratchFolder scratch;
  const fs::path& dir = scratch.Path();
};

TEST_F(CommandLineTest, BadInputGivesOneClearLineExitTwoAndLeavesTheDataFolderAlone) {
  const std::string settings = Write("bad-settings.json", "{\"loadLocal\": \"yes\"}");
  const std::string notJson = Write("broken.json", "{ nope");
  const std::string script = Write("bad.script", "wait 0.5\ntap 10\n");
  struct Case {
    std::string args, says;
  };
  const Case cases[] = {
      {"--frames abc", "--frames"},
      {"--dt 0", "--dt"},
      {"--no-such-flag", "no-such-flag"},
      {"--settings " + settings, "setting \"loadLocal\" has a wrong value"},
      {"--settings " + notJson, "broken.json: not valid JSON"},
      {"--settings " + (dir / "missing.json").string(), "settings file not found"},
      {"--script " + script, "bad.script:2: wrong arguments for 'tap'"},
      {"--scene nowhere", "no scene named \"nowhere\""},
  };
  const fs::path data = dir / "data";
  for (const Case& c : cases) {
    const ParlorRun run = RunParlor("--headless --data-dir " + data.string() + " " + c.args);
    EXPECT_EQ(run.exitCode, 2) << c.args << "\n" << run.output;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << c.args << "\n" << run.output;
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
    EXPECT_FALSE(fs::exists(data)) << c.args;
  }
}

TEST_F(CommandLineTest, HeadlessRunExitsCleanlyAndKeepsProgressInTheDataFolder) {
  const ParlorRun run = RunParlor("--headless --frames 30 --data-dir " + (dir / "data").string());
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("ran headless"), std::string::npos) << run.output;
  EXPECT_TRUE(fs::exists(dir / "data" / "prefs.db"));
}

TEST_F(CommandLineTest, AScriptLineAimingAtAMissingObjectStopsTheRun) {
  const std::string script = Write("aim.script", "wait 0.1\ntap Canvas/NoSuchButton\n");
  const ParlorRun run = RunParlor("--headless --data-dir " + (dir / "data").string() + " --script " + script);
  EXPECT_EQ(run.exitCode, 2) << run.output;
  EXPECT_NE(run.output.find("aim.script:2: object 'Canvas/NoSuchButton' is missing or hidden"), std::string::npos)
      << run.output;
}
