#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/json.h"
#include "platform/services/pref_store.h"
#include "run_parlor.h"
#include "support/scratch_folder.h"

namespace fs = std::filesystem;

namespace {

const std::string kScripts = std::string(PARLOR_SOURCE_DIR) + "/tests/e2e/scripts/";

// The analytics events of a run's log, as "name {properties}", in order.
std::vector<std::string> GameEvents(const fs::path& log) {
  // Lines that are not JSON and calls to other methods are skipped. The first argument is the
  // event name and the second its properties, which gives text such as level_start {"level_ID":2}.
  std::vector<std::string> events;
  std::ifstream in(log);
  std::string line;
  while (std::getline(in, line)) {
    auto json = eng::ParseJson(line);
    if (!json || (*json)["method"] != "logThinkingDataEvent") continue;
    const auto& args = (*json)["args"];
    events.push_back(args[0].get<std::string>() + " " + args[1].dump());
  }
  return events;
}

// A missing key reads as -1, so it cannot be mistaken for a stored 0. Call it only when no game is
// running on the folder, or the value may still change.
int Stored(const fs::path& dataDir, const char* key) {
  eng::PrefStore store;
  EXPECT_TRUE(store.Open((dataDir / "prefs.db").string()));
  return store.GetInt(key, -1);
}

}  // namespace

TEST(LevelRoad, TwoWholeLevelsFromTheHomePageCountAndReportInOrder) {
  ScratchFolder scratch;
  const fs::path data = scratch.Path() / "data";
  const ParlorRun run =
      RunParlor("--headless --lang English --data-dir " + data.string() + " --script " + kScripts + "two_levels.txt");
  ASSERT_EQ(run.exitCode, 0) << run.output;

  // Levels 0 and 1 are done, so the next one is 2 and the total is 2.
  EXPECT_EQ(Stored(data, "CurLevelIndex"), 2);
  EXPECT_EQ(Stored(data, "TotalCompleteLevelNum"), 2);
  // Per level: the chat, its start button, the board's start, commit and reset, the painting, the finish, next.
  std::vector<std::string> expected = {R"(menu_button {"button_ID":0})"};
  // Each level adds eight events. With the opening button press and the start of level 2 the whole
  // road is 1 + 2 x 8 + 1 = 18 events.
  for (int level : {0, 1})
    for (const char* event :
         {"level_start {\"level_ID\":L}", "menu_button {\"button_ID\":1}", "step_start {\"level_ID\":L,\"step1\":0}",
          "menu_button2 {\"button_ID2\":1,\"score\":100.0}", "menu_button {\"button_ID\":2}",
          "step_start {\"level_ID\":L,\"step1\":1}", "level_complete {\"level_ID\":L}",
          "menu_button {\"button_ID\":4}"}) {
      std::string named = event;
      // Puts the level number in place of the L. The colon is part of the match, and the new text
      // never contains ":L", so the loop ends.
      for (size_t at; (at = named.find(":L")) != std::string::npos;) named.replace(at, 2, ":" + std::to_string(level));
      expected.push_back(named);
    }
  expected.push_back(R"(level_start {"level_ID":2})");
  std::vector<std::string> road;
  // Keeps only the kinds of event listed above, so other analytics calls may come in between. The
  // prefix menu_button also lets menu_button2 through.
  for (const std::string& event : GameEvents(data / "events.log"))
    if (event.rfind("menu_button", 0) == 0 || event.rfind("level_", 0) == 0 || event.rfind("step_start", 0) == 0)
      road.push_back(event);
  EXPECT_EQ(road, expected);
}

TEST(LevelRoad, TappingThroughTheFirstSixLineChatReachesTheBoardWithinTwoAndAHalfSeconds) {
  ScratchFolder scratch;
  const fs::path data = scratch.Path() / "data";
  const ParlorRun run = RunParlor("--headless --lang English --data-dir " + data.string() + " --script " + kScripts +
                                  "chat_tapped_through.txt");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  std::vector<std::string> road;
  for (const std::string& event : GameEvents(data / "events.log"))
    if (event.rfind("menu_button", 0) == 0 || event.rfind("level_", 0) == 0) road.push_back(event);
  EXPECT_EQ(road, (std::vector<std::string>{R"(menu_button {"button_ID":0})", R"(level_start {"level_ID":0})",
                                            R"(menu_button {"button_ID":1})"}));
}

TEST(LevelRoad, AutoplayPlaysLevelsThroughTheScreensAndReportsEach) {
  ScratchFolder scratch;
  const fs::path data = scratch.Path() / "data";
  const ParlorRun run = RunParlor("--headless --autoplay 3 --data-dir " + data.string());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  for (const char* line : {"level 0 YanYing match 100%", "level 1 KouHong match 100%", "level 2 YanYing match 100%"})
    EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output;
  // A fresh folder starts at level 0, so three levels played leave 3 as the next.
  EXPECT_EQ(Stored(data, "CurLevelIndex"), 3);
}

namespace {

// Starts the game with `args`, reads its output lines until `lines` start with "level ", then kills it
// `delayMs` later. Returns the lines seen.
std::vector<std::string> RunAndKill(const std::string& args, int lines, int delayMs) {
  int out[2];
  if (pipe(out) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    // Only standard output goes to the pipe, since the caller counts lines there; error output is
    // dropped.
    dup2(out[1], STDOUT_FILENO);
    dup2(open("/dev/null", O_WRONLY), STDERR_FILENO);
    close(out[0]);
    // The game itself is the child, so the kill reaches it and nothing else.
    std::vector<std::string> words{PARLOR_EXE};
    // Splits at white space and knows no quotes, so a path with a space in it would fall apart.
    std::istringstream split(args);
    for (std::string word; split >> word;) words.push_back(word);
    // The pointers lead into the strings of words, so the list is built only after words is
    // complete. execv needs the null at the end.
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    execv(PARLOR_EXE, argv.data());
    // Reached only if execv fails. _exit leaves at once, so the forked copy of the test program
    // neither runs its exit handlers nor goes on testing.
    _exit(127);
  }
  // Without this the parent would hold the pipe open itself, and fgets would wait for ever if the
  // game ended early.
  close(out[1]);
  FILE* in = fdopen(out[0], "r");
  std::vector<std::string> seen;
  char buffer[512];
  // Ends at the wanted number of lines or when the game closes its output. In the second case the
  // result is shorter, which the caller must check.
  while (static_cast<int>(seen.size()) < lines && fgets(buffer, sizeof buffer, in))
    if (std::string(buffer).rfind("level ", 0) == 0) seen.emplace_back(buffer);
  std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
  kill(child, SIGKILL);
  // Waits until the process is really gone, so that the caller can open its store, and leaves no
  // zombie behind.
  waitpid(child, nullptr, 0);
  fclose(in);
  return seen;
}

}  // namespace

TEST(LevelRoad, AKillMidLevelKeepsWhatWasAcknowledged) {
  ScratchFolder scratch;
  const fs::path data = scratch.Path() / "data";
  const std::string dataArg = " --data-dir " + data.string();
  // The switches: sound and vibration off, acknowledged by a run that ends.
  std::ofstream(scratch.Path() / "switches.txt") << "wait 0.5\ntap Canvas/HomePageUI/BtnSetting\nwait 0.5\n"
                                                    "tap Canvas/SettingUI/SettingUI_window/Sound/Toggle\nwait 0.1\n"
                                                    "tap Canvas/SettingUI/SettingUI_window/Vibrate/Toggle\nwait 0.2\n";
  ASSERT_EQ(RunParlor("--headless" + dataArg + " --script " + (scratch.Path() / "switches.txt").string()).exitCode, 0);

  // Different delays let the kill fall at different points of the play that follows the second
  // line.
  for (int delayMs : {0, 3, 11}) {
    SCOPED_TRACE("killed " + std::to_string(delayMs) + " ms after the second level's line");
    const int before = Stored(data, "CurLevelIndex");
    const std::vector<std::string> lines = RunAndKill("--headless --autoplay 40" + dataArg, 2, delayMs);
    ASSERT_EQ(lines.size(), 2u);
    // Both are read after the kill. Two lines were seen, so from 0 the index must be at least 2;
    // it is not expected to pass 13, the last level. Where the index is 5, the total may be 5 or
    // 4.
    const int index = Stored(data, "CurLevelIndex"), total = Stored(data, "TotalCompleteLevelNum");
    // Each line comes after its level was counted; the kill may fall between the two counters' writes.
    EXPECT_GE(index, std::min(before + 2, 13));
    EXPECT_TRUE(total == index || total == index - 1 || index == 13) << index << " " << total;
    EXPECT_EQ(Stored(data, "SoundOn"), 0);
    EXPECT_EQ(Stored(data, "VibrateOn"), 0);
    // Never switched, so it must still be on: the check tells a kept switch from a store that lost
    // everything.
    EXPECT_EQ(Stored(data, "MusicOn"), 1);

    // The next start plays on from the stored level.
    const ParlorRun next = RunParlor("--headless --autoplay 1" + dataArg);
    ASSERT_EQ(next.exitCode, 0) << next.output;
    // The space after the number keeps level 1 from matching a line for level 12.
    EXPECT_NE(next.output.find("level " + std::to_string(index) + " "), std::string::npos)
        << index << " " << total << "\n"
        << next.output;
  }
}
