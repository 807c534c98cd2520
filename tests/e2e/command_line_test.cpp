#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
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
  const std::string script = Write("bad.script", "wait 0.5\ntap 10\n");
  // A named pipe waits for a reader: writing to it would hold the game for ever.
  const std::string pipe = (dir / "pipe").string();
  EXPECT_EQ(mkfifo(pipe.c_str(), 0644), 0);
  const std::string pipeShot = Write("pipe-shot.script", "wait 0.1\nscreenshot " + pipe + "\n");
  const std::string terminalTitle = "\x1b]0;owned\x07";
  const std::string oddVerb = Write("odd.script", "wait 0.1\n" + terminalTitle + " 1\n");
  const std::string oddSetting = Write("odd-settings.json", "{\"\\u001b]0;owned\\u0007\": 1}");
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
      {"--dt nan", "--dt: nan is not a number of seconds"},
      {"--script " + dir.string(), "is a folder"},
      {"--screenshot-every 0 " + (dir / "shots").string(), "--screenshot-every: K must be a whole number"},
      {"--screenshot-every -3 " + (dir / "shots").string(), "--screenshot-every: K must be a whole number"},
      {"--screenshot-every abc " + (dir / "shots").string(), "--screenshot-every: K must be a whole number"},
      {"--lang Klingon", "--lang: no language named \"Klingon\""},
      {"--window big", "--window: \"big\" is no window size; give WIDTHxHEIGHT"},
      {"--window 10x10", "--window: \"10x10\" is no window size"},
      {"--window 540x", "--window: \"540x\" is no window size"},
      {"--window 540x960x2", "--window: \"540x960x2\" is no window size"},
      {"--window ''", "--window: an empty value"},
      {"--ads always", "--ads: always not in {fill,none,fail,slow,late,silent}"},
      {"--consent maybe", "--consent: maybe not in {needed,not-needed}"},
      {"--screenshot " + (dir / "no-folder" / "shot.png").string(), "--screenshot: cannot write"},
      {"--screenshot /proc/shot.png", "--screenshot: cannot write"},
      {"--screenshot " + dir.string(), "is a folder"},
      {"--scene " + std::string(5000, 'x'), "...(5002 characters)"},
      {"--log-file " + pipe, "--log-file: cannot write " + pipe + ": is a named pipe, not a regular file"},
      {"--event-log " + pipe, "--event-log: cannot write " + pipe + ": is a named pipe"},
      {"--frame-stats " + pipe, "--frame-stats: cannot write " + pipe + ": is a named pipe"},
      {"--screenshot " + pipe, "--screenshot: cannot write " + pipe + ": is a named pipe"},
      {"--script " + pipeShot, "pipe-shot.script:2: cannot write the screenshot " + pipe + ": is a named pipe"},
      // An empty value is a mistake, never the option left out (an empty --data-dir wrote to the player's own).
      {"--data-dir ''", "--data-dir: an empty value"},
      {"--settings ''", "--settings: an empty value"},
      {"--script ''", "--script: an empty value"},
      {"--lang ''", "--lang: an empty value"},
      {"--channel ''", "--channel: an empty value"},
      {"--log-file ''", "--log-file: an empty value"},
      {"--event-log ''", "--event-log: an empty value"},
      {"--frame-stats ''", "--frame-stats: an empty value"},
      {"--screenshot ''", "--screenshot: an empty value"},
      {"--screenshot-every 5 ''", "--screenshot-every: an empty value"},
      {"--validate-data ''", "--validate-data: an empty value"},
      {"--scene character --look ''", "--look: an empty value"},
      {"--frames ''", "--frames"},
      {"--assets-dir ''", "--assets-dir"},
      // Values echoed in a message are shown escaped: none can retitle or clear the terminal.
      {"--lang '" + terminalTitle + "'", "--lang: no language named \"\\x1B]0;owned\\x07\""},
      {"--scene '\xff\xfe'", "no scene named \"\\xFF\\xFE\""},
      {"--scene '" + std::string(110, '\x01') + "'", "...(442 characters)"},
      {"--script " + oddVerb, "odd.script:2: unknown command '\\x1B]0;owned\\x07'"},
      {"--settings " + oddSetting, "unknown setting \"\\x1B]0;owned\\x07\""},
  };
  const fs::path data = dir / "data";
  for (const Case& c : cases) {
    const std::string dataDir = c.args.starts_with("--data-dir") ? "" : "--data-dir " + data.string() + " ";
    const ParlorRun run = RunParlor("--headless " + dataDir + c.args);
    EXPECT_EQ(run.exitCode, 2) << c.args << "\n" << run.output;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << c.args << "\n" << run.output;
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
    EXPECT_LT(run.output.size(), 400u) << "a long value is cut";
    EXPECT_TRUE(std::none_of(run.output.begin(), run.output.end(), [](unsigned char b) {
      return (b < 0x20 && b != '\n') || b == 0x7f;
    })) << run.output;
    EXPECT_FALSE(fs::exists(data)) << c.args;
    EXPECT_FALSE(fs::exists(dir / "shots")) << c.args;
  }
}

// --version and --help answer at once, exit 0, and touch nothing; the help says how to size the window.
TEST_F(CommandLineTest, VersionAndHelpAnswerAndExitZero) {
  const fs::path data = dir / "data";
  ParlorRun run = RunParlor("--version --data-dir " + data.string());
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(run.output, "Palette Parlor " PARLOR_VERSION "\n");
  run = RunParlor("--help");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("--window"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("F11"), std::string::npos) << run.output;
  EXPECT_FALSE(fs::exists(data));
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
