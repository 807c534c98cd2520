// The ads as a player meets them: the real game run headless on the desktop host, its pretend ads
// answering as the phone's ad manager does, scripted taps aimed at the screens, and the events log
// read back in order.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "event_lines.h"
#include "platform/services/pref_store.h"
#include "run_parlor.h"
#include "support/scratch_folder.h"

namespace fs = std::filesystem;

namespace {

// From the home page to level 5's mixing board (her chat takes about 7.5 s untapped).
constexpr const char* kToMixing = R"(wait 1
tap Canvas/HomePageUI/BtnStart
wait 10
tap Canvas/TaskUI/Panel/BtnStartTask
wait 2
)";

// One drop of a base colour: press its button, stroke the palette.
std::string Drop(int colour) {
  return "tap Canvas/MixColorUI/ColorMenu/Colour" + std::to_string(colour) +
         "\nwait 0.1\ndrag 520 760 900 560 0.4\nwait 0.2\n";
}

// Level 5's recipe (one drop of the first colour, two of the second), committed; the lipstick arrives.
const std::string kToPainting = std::string(kToMixing) + Drop(1) + Drop(2) + Drop(2) +
                                "tap Canvas/MixColorUI/ColorMenu/Confirm\nwait 1.2\n"
                                "tap Canvas/MixColorUI/ConfirmMenu/Commit\nwait 6.5\n"
                                "expect Stage/ToolParent/KouHong shown\n";

class AdsFlowTest : public ::testing::Test {
 protected:
  // Progress that starts at `level`.
  void StartAtLevel(int level) {
    fs::create_directories(data);
    ASSERT_TRUE(eng::PrefStore::Main().Open((data / "prefs.db").string()));
    eng::PrefStore::Main().SetInt("CurLevelIndex", level);
    eng::PrefStore::Main().Close();
  }
  ParlorRun Play(const std::string& script, const std::string& adsMode) {
    std::ofstream(dir / "play.txt") << script;
    // A Chinese run writes the game's fixed log lines as they stand; these checks read them.
    std::string args = "--headless --lang ChineseSimplified --data-dir " + data.string() + " --script " +
                       (dir / "play.txt").string() + " --event-log " + (dir / "events.log").string() + " --ads " +
                       adsMode;
    return RunParlor(args);
  }
  // The events log, a line per call: the method and its arguments other than the activity.
  std::vector<std::string> Events() { return ReadEventLines(dir / "events.log"); }
  // Whether `wanted` appear in the events in this order (others may come between).
  static bool InOrder(const std::vector<std::string>& events, const std::vector<std::string>& wanted) {
    std::size_t next = 0;
    for (const std::string& event : events)
      if (next < wanted.size() && event == wanted[next]) ++next;
    return next == wanted.size();
  }
  static std::string Dump(const std::vector<std::string>& events) { return DumpEventLines(events); }
  ScratchFolder scratch;
  const fs::path dir = scratch.Path();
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
    const std::string script = kToPainting + (banner.empty() ? "" : banner + c.atOnce + "\n") + "wait 11\n" +
                               (banner.empty() ? "" : banner + c.later + "\n");
    const ParlorRun run = Play(script, c.mode);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::vector<std::string> events = Events();
    EXPECT_TRUE(InOrder(events, c.events)) << Dump(events);
    const bool anyAdCall = std::any_of(events.begin(), events.end(), [](const std::string& e) {
      return e.rfind("initAds", 0) == 0 || e.rfind("showBanner", 0) == 0;
    });
    EXPECT_EQ(anyAdCall, std::string(c.mode) != "none") << Dump(events);
    if (std::string(c.mode) == "none") {
      EXPECT_NE(run.output.find("聚合初始化异常"), std::string::npos) << run.output;
    }
  }
}

TEST_F(AdsFlowTest, TheBoardsRewardsComeOnlyWithAVideoWatchedToTheEnd) {
  // The hint bubble's video watched to the end shows the badges of the recipe's colours; a "Perfect+"
  // video closed early gives nothing, one watched to the end makes the match 100.
  const std::string watched = std::string(kToMixing) + R"(expect Canvas/MixColorUI/ColorMenu/Colour1/Badge hidden
tap Canvas/MixColorUI/Bubble
wait 0.3
expect FakeAds/RewardVideo shown
tap Canvas/MixColorUI/ColorMenu/Colour3
wait 5.2
tap FakeAds/RewardVideo/Close
wait 0.3
expect Canvas/MixColorUI/ColorMenu/Colour1/Badge shown
expect Canvas/MixColorUI/ColorMenu/Colour2/Badge shown
expect Canvas/MixColorUI/ColorMenu/Colour3/Badge hidden
expect Canvas/MixColorUI/Bubble hidden
)" + Drop(1) + Drop(1) + R"(tap Canvas/MixColorUI/ColorMenu/Confirm
wait 1.5
wait 10
tap Canvas/MixColorUI/ConfirmMenu/Advert
wait 2
tap FakeAds/RewardVideo/Close
wait 0.3
expect Canvas/MixColorUI/ConfirmMenu/Advert shown
wait 10
tap Canvas/MixColorUI/ConfirmMenu/Advert
wait 5.2
tap FakeAds/RewardVideo/Close
wait 0.3
expect Canvas/MixColorUI/ConfirmMenu/Advert hidden
tap Canvas/MixColorUI/ConfirmMenu/Commit
wait 1
)";
  // Without a video to show, a press of the bubble shows nothing and the bubble stays on offer.
  const std::string nothingToShow = std::string(kToMixing) + R"(tap Canvas/MixColorUI/Bubble
wait 0.5
expect FakeAds/RewardVideo hidden
expect Canvas/MixColorUI/ColorMenu/Colour1/Badge hidden
expect Canvas/MixColorUI/Bubble shown
)";
  // Slow loads: the first video is there by the time the board opens, the next one only 10 s after the
  // first closed (early: nothing given).
  const std::string slowReload = std::string(kToMixing) + R"(tap Canvas/MixColorUI/Bubble
wait 0.3
expect FakeAds/RewardVideo shown
tap FakeAds/RewardVideo/Close
wait 0.3
tap Canvas/MixColorUI/Bubble
wait 0.3
expect FakeAds/RewardVideo hidden
wait 10
tap Canvas/MixColorUI/Bubble
wait 0.3
expect FakeAds/RewardVideo shown
tap FakeAds/RewardVideo/Close
wait 0.3
expect Canvas/MixColorUI/ColorMenu/Colour1/Badge hidden
)";
  struct Case {
    const char* mode;
    std::string script;
    std::vector<std::string> events;
    bool rewardAsked, rewarded;
  };
  const std::string level = R"({"level_ID":5,)";
  const std::string boardOpened = R"(logThinkingDataEvent step_start {"level_ID":5,"step1":0})";
  const std::vector<Case> cases = {
      {"fill",
       watched,
       {"logThinkingDataEvent ad_triger2 " + level + R"("reward_ID":0,"step2":-1})",
        R"(setThinkingDataUserProperty {"reward_num":1})",
        "logThinkingDataEvent ad_show2 " + level + R"("reward_ID":0,"step2":-1})",
        "logThinkingDataEvent ad_triger2 " + level + R"("reward_ID":1,"step2":-1})",
        "logThinkingDataEvent ad_triger2 " + level + R"("reward_ID":1,"step2":-1})",
        R"(setThinkingDataUserProperty {"reward_num":2})",
        "logThinkingDataEvent ad_show2 " + level + R"("reward_ID":1,"step2":-1})",
        R"(logThinkingDataEvent menu_button2 {"button_ID2":1,"score":100.0})"},
       true,
       true},
      {"slow",
       slowReload,
       {"logThinkingDataEvent ad_triger2 " + level + R"("reward_ID":0,"step2":-1})",
        "logThinkingDataEvent ad_triger2 " + level + R"("reward_ID":0,"step2":-1})"},
       true,
       false},
      // The board opened and the press asked whether a video is there; with no ads at all, not even that.
      {"fail", nothingToShow, {boardOpened, "hasRewardVideo"}, false, false},
      {"none", nothingToShow, {boardOpened}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    fs::remove_all(data);
    fs::remove(dir / "events.log");
    StartAtLevel(5);
    const ParlorRun run = Play(c.script, c.mode);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::vector<std::string> events = Events();
    EXPECT_TRUE(InOrder(events, c.events)) << Dump(events);
    const bool asked = std::any_of(events.begin(), events.end(),
                                   [](const std::string& e) { return e.rfind("logThinkingDataEvent ad_", 0) == 0; });
    EXPECT_EQ(asked, c.rewardAsked) << Dump(events);
    const bool rewarded = std::any_of(events.begin(), events.end(), [](const std::string& e) {
      return e.rfind("logThinkingDataEvent ad_show2", 0) == 0;
    });
    EXPECT_EQ(rewarded, c.rewarded) << Dump(events);
    const bool adsAsked = std::find(events.begin(), events.end(), "hasRewardVideo") != events.end();
    EXPECT_EQ(adsAsked, std::string(c.mode) != "none") << Dump(events);
  }
}

}  // namespace
