/*
 * Starts the game with good and bad command lines and checks the exit code, the printed text and
 * the files left behind. Bad options, settings and scripts must end with code 2 before the data
 * folder exists, while good runs must end with 0 and leave their files where the options point.
 * Input files are written into a scratch folder that each test gets afresh.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "run_parlor.h"
#include "support/scratch_folder.h"

namespace fs = std::filesystem;

class CommandLineTest : public ::testing::Test {
 protected:
  // Returns the full path for use as an option value. The temporary stream closes at the end of
  // its statement, so the text is on disk before the game is started.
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
  // The fault is in the second line, where tap has one number instead of a full position, so the
  // message must name bad.script:2.
  const std::string script = Write("bad.script", "wait 0.5\ntap 10\n");
  struct Case {
    std::string args, says;
  };
  // Each case pairs the arguments with a fragment the output must contain; the rest of the wording
  // is free. The two unwritable screenshot paths differ: one has no parent folder, the other has a
  // parent, /proc, that takes no new files.
  const Case cases[] = {
      {"--frames abc", "--frames"},
      {"--dt 0", "--dt"},
      {"--no-such-flag", "no-such-flag"},
      {"--settings " + settings, "setting \"loadLocal\" has a wrong value"},
      {"--settings " + notJson, "broken.json: not valid JSON"},
      {"--settings " + (dir / "missing.json").string(), "settings file not found"},
      {"--script " + script, "bad.script:2: wrong arguments for 'tap'"},
      {"--scene nowhere", "no scene named \"nowhere\""},
      {"--dt nan", "--dt: nan is not a number of seconds"},
      {"--script " + dir.string(), "is a folder"},
      {"--screenshot-every 0 " + (dir / "shots").string(), "--screenshot-every: K must be a whole number"},
      {"--screenshot-every -3 " + (dir / "shots").string(), "--screenshot-every: K must be a whole number"},
      {"--screenshot-every abc " + (dir / "shots").string(), "--screenshot-every: K must be a whole number"},
      {"--lang Klingon", "--lang: no language named \"Klingon\""},
      {"--ads always", "--ads: always not in {fill,none,fail,slow,silent}"},
      {"--consent maybe", "--consent: maybe not in {needed,not-needed}"},
      {"--screenshot " + (dir / "no-folder" / "shot.png").string(), "--screenshot: cannot write"},
      {"--screenshot /proc/shot.png", "--screenshot: cannot write"},
      {"--screenshot " + dir.string(), "is a folder"},
      {"--scene " + std::string(5000, 'x'), "...(5002 characters)"},
  };
  // Shared by all the cases, which works only because none of them may create it.
  const fs::path data = dir / "data";
  for (const Case& c : cases) {
    const ParlorRun run = RunParlor("--headless --data-dir " + data.string() + " " + c.args);
    EXPECT_EQ(run.exitCode, 2) << c.args << "\n" << run.output;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << c.args << "\n" << run.output;
    // Exactly one line break means one message: a second report of the same fault, or a usage text
    // after it, would fail here.
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
    // The 5000-letter scene name is the case that tests this limit.
    EXPECT_LT(run.output.size(), 400u) << "a long value is cut";
    EXPECT_FALSE(fs::exists(data)) << c.args;
    // The --screenshot-every cases name this folder, and a bad K must be noticed before it is
    // made.
    EXPECT_FALSE(fs::exists(dir / "shots")) << c.args;
  }
}

// Every path option given relative to the folder the game starts in, as a new user would type them.
TEST_F(CommandLineTest, RelativePathsAreTakenFromTheFolderTheGameStartsIn) {
  // Links the real assets into the scratch folder, so that the relative path "assets" resolves
  // there without copying them.
  fs::create_directory_symlink(std::string(PARLOR_SOURCE_DIR) + "/assets", dir / "assets");
  Write("run.script", "wait 0.1\n");
  // The cd happens in the shell that popen starts, so the working directory of the test process
  // stays as it is. The 2>&1 is needed because popen hands over standard output only.
  const std::string command = "cd " + dir.string() + " && " + PARLOR_EXE +
                              " --headless --assets-dir assets --settings assets/settings.json --data-dir data"
                              " --script run.script --event-log events.txt --log-file log.txt --screenshot shot.png"
                              " --screenshot-every 5 shots 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char buffer[4096];
  // Reads to the end of the output before pclose, so the game is never stuck on a full pipe or cut
  // off while writing.
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
  // pclose returns a wait status, not the exit code itself, so the code has to be extracted.
  EXPECT_EQ(WEXITSTATUS(pclose(pipe)), 0) << output;
  EXPECT_EQ(output.find("start-up failed"), std::string::npos) << output;
  // The run must last at least five frames, or the first numbered picture would not exist.
  for (const char* made : {"data/prefs.db", "events.txt", "log.txt", "shot.png", "shots/frame_000005.png"})
    EXPECT_TRUE(fs::exists(dir / made)) << made << "\n" << output;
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
  const std::string fault = "aim.script:2: object 'Canvas/NoSuchButton' is missing or hidden";
  const size_t at = run.output.find(fault);
  EXPECT_NE(at, std::string::npos) << run.output;
  // The search goes on one character past the first match. If there was none, at + 1 wraps round
  // to 0 and finds nothing again, so only the check above fails.
  EXPECT_EQ(run.output.find(fault, at + 1), std::string::npos) << "said once\n" << run.output;
}
