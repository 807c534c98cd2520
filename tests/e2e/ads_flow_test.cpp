// The ads as a player meets them: the real game run headless on the desktop host, its pretend ads
// answering as the phone's ad manager does, scripted taps aimed at the screens, and the events log
// read back in order.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/json.h"
#include "platform/services/pref_store.h"
#include "run_parlor.h"
#include "support/scratch_folder.h"

namespace fs = std::filesystem;

namespace {

// From the home page to a lipstick level's painting step (the banner comes when colouring starts).
constexpr const char* kToPainting = R"(wait 1
tap Canvas/HomePageUI/BtnStart
wait 8
tap Canvas/TaskUI/Panel/BtnStartTask
wait 2
tap Canvas/MixColorUI/BtnCommit
wait 6.5
expect Stage/ToolParent/KouHong shown
)";

class AdsFlowTest : public ::testing::Test {
 protected:
  // The packed assets with the level table and main configuration as the test wants them.
  void PrepareAssets(const std::function<void(eng::Json& levels, eng::Json& main)>& edit) {
    fs::copy(std::string(PARLOR_SOURCE_DIR) + "/assets", assets, fs::copy_options::recursive);
    auto levels = Read(assets / "Local/LevelConfig.json");
    auto main = Read(assets / "Local/MainConfig.json");
    edit(levels, main);
    std::ofstream(assets / "Local/LevelConfig.json") << levels.dump();
    std::ofstream(assets / "Local/MainConfig.json") << main.dump();
  }
  // Progress that starts at `level`.
  void StartAtLevel(int level) {
    fs::create_directories(data);
    ASSERT_TRUE(eng::PrefStore::Main().Open((data / "prefs.db").string()));
    eng::PrefStore::Main().SetInt("CurLevelIndex", level);
    eng::PrefStore::Main().Close();
  }
  ParlorRun Play(const std::string& script, const std::string& adsMode) {
    std::ofstream(dir / "play.txt") << script;
    std::string args = "--headless --data-dir " + data.string() + " --script " + (dir / "play.txt").string() +
                       " --event-log " + (dir / "events.log").string() + " --ads " + adsMode;
    if (fs::exists(assets)) args += " --assets-dir " + assets.string();
    return RunParlor(args);
  }
  // The events log, a line per call: the method and its arguments other than the activity.
  std::vector<std::string> Events() {
    std::vector<std::string> events;
    std::ifstream in(dir / "events.log");
    std::string line;
    while (std::getline(in, line)) {
      auto json = eng::ParseJson(line);
      if (!json) continue;
      std::string text = (*json)["method"].get<std::string>();
      for (const auto& arg : (*json)["args"]) {
        if (arg == "activity" || arg == "context") continue;
        text += " " + (arg.is_string() ? arg.get<std::string>() : arg.dump());
      }
      events.push_back(text);
    }
    return events;
  }
  // Whether `wanted` appear in the events in this order (others may come between).
  static bool InOrder(const std::vector<std::string>& events, const std::vector<std::string>& wanted) {
    std::size_t next = 0;
    for (const std::string& event : events)
      if (next < wanted.size() && event == wanted[next]) ++next;
    return next == wanted.size();
  }
  static std::string Dump(const std::vector<std::string>& events) {
    std::string text;
    for (const std::string& event : events) text += "  " + event + "\n";
    return text;
  }
  static eng::Json Read(const fs::path& path) {
    std::ifstream in(path);
    auto json = eng::ParseJson(std::string(std::istreambuf_iterator<char>(in), {}));
    return json ? *json : eng::Json::object();
  }

  ScratchFolder scratch;
  const fs::path dir = scratch.Path();
  const fs::path assets = dir / "assets";
  const fs::path data = dir / "data";
};

TEST_F(AdsFlowTest, TheBannerComesWithColouringAsEachAdsModeAllows) {
  struct Case {
    const char* mode;
    // What the script expects of the banner once colouring has started, and 11 s later.
    const char* atOnce;
    const char* later;
    std::vector<std::string> events;
  };
  const std::vector<Case> cases = {
      {"fill", "shown", "shown", {R"(logThinkingDataEvent step_start {"level_ID":5,"step1":1})", "showBanner false"}},
      {"slow", "hidden", "shown", {"showBanner false"}},
      {"fail", "hidden", "hidden", {"showBanner false"}},
      {"none", "hidden", "hidden", {R"(logThinkingDataEvent step_start {"level_ID":5,"step1":1})"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    fs::remove_all(data);
    fs::remove(dir / "events.log");
    StartAtLevel(5);
    const std::string banner = std::string(c.mode) == "none" ? "" : "expect FakeAds/BottomBanner ";
    const std::string script = std::string(kToPainting) + (banner.empty() ? "" : banner + c.atOnce + "\n") +
                               "wait 11\n" + (banner.empty() ? "" : banner + c.later + "\n");
    const ParlorRun run = Play(script, c.mode);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::vector<std::string> events = Events();
    EXPECT_TRUE(InOrder(events, c.events)) << Dump(events);
    const bool anyAdCall = std::any_of(events.begin(), events.end(), [](const std::string& e) {
      return e.rfind("initAds", 0) == 0 || e.rfind("showBanner", 0) == 0;
    });
    EXPECT_EQ(anyAdCall, std::string(c.mode) != "none") << Dump(events);
    if (std::string(c.mode) == "none") EXPECT_NE(run.output.find("聚合初始化异常"), std::string::npos) << run.output;
  }
}

}  // namespace
