#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "platform/base/json.h"
#include "run_parlor.h"
#include "support/scratch_folder.h"

namespace fs = std::filesystem;

// A headless game run with the desktop host leaves an events log a script can read line by line.
TEST(EventsLog, AHeadlessRunWritesOneJsonLinePerAnalyticsCall) {
  ScratchFolder scratch;
  const fs::path& dir = scratch.Path();
  const fs::path log = dir / "events.jsonl";
  // A settings file with a recognisable key: secrets must never reach the log in clear.
  const std::string key = "0123456789abcdef0123456789abcdef";
  std::ifstream packed(std::string(PARLOR_SOURCE_DIR) + "/assets/settings.json");
  auto settings = eng::ParseJson(std::string(std::istreambuf_iterator<char>(packed), {}));
  ASSERT_TRUE(settings);
  (*settings)["analyticsAppKey"] = key;
  std::ofstream(dir / "settings.json") << settings->dump();
  const ParlorRun run = RunParlor("--headless --frames 120 --data-dir " + (dir / "data").string() + " --event-log " +
                                  log.string() + " --settings " + (dir / "settings.json").string());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  std::ifstream in(log);
  ASSERT_TRUE(in) << "no events log at " << log;
  std::set<std::string> methods;
  std::string line;
  int lines = 0;
  while (std::getline(in, line)) {
    ++lines;
    std::string error;
    auto json = eng::ParseJson(line, &error);
    ASSERT_TRUE(json) << "line " << lines << ": " << error;
    methods.insert((*json)["method"].get<std::string>());
    EXPECT_EQ(line.find(key), std::string::npos) << "the app key is in the log: " << line;
  }
  EXPECT_TRUE(methods.count("initThinkingData")) << "analytics start";
  EXPECT_TRUE(methods.count("setThinkingDataUserProperty")) << "start-up user properties";
}
