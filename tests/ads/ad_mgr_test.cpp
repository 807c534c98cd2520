// When the ad manager lets an interstitial or a banner show, and what the game does when ads report.
#include <gtest/gtest.h>

#include <utility>

#include "ads/ad_mgr.h"
#include "ads_fixture.h"

namespace parlor {
namespace {

using testing::AdsTest;

class AdMgrTest : public AdsTest {};

// The fixture lists steps 2 and 4 for level 0, and the cases vary one condition at a time around
// that.
TEST_F(AdMgrTest, InterstitialRulesAtTheStartOfAStep) {
  struct Case {
    const char* label;
    int showInter;
    int interval;
    // Empty stands for no interstitial closed so far, which differs from a close at time 0: with
    // an interval of 30, a close at 0 would still block at time 0.
    std::optional<double> closedAt;
    double now;
    int step;
    bool allowed;
  };
  // The limit is inclusive: closed at 1000 with an interval of 30, a check at 1030 passes while
  // 1029.99 does not.
  const std::vector<Case> cases = {
      {"never shown: the first check passes even at the very start", 1, 30, {}, 0, 2, true},
      {"step listed, interval passed exactly", 1, 30, 1000, 1030, 2, true},
      {"a moment before the interval has passed", 1, 30, 1000, 1029.99, 2, false},
      {"one second before", 1, 30, 1000, 1029, 4, false},
      {"step not listed", 1, 30, {}, 100, 3, false},
      {"the first step of a level (index 0) is not listed", 1, 30, {}, 100, 0, false},
      {"the other listed step", 1, 30, {}, 100, 4, true},
      {"interstitials off even on a listed step", 0, 30, {}, 100, 2, false},
      {"no interval", 1, 0, 1000, 1000, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Each case sets every input again, because the managers keep their values from one pass of
    // the loop to the next.
    ConfigMgr::Ins().configModel->showInter = c.showInter;
    ConfigMgr::Ins().configModel->interTimeInterval = c.interval;
    AdMgr::Ins().PreInterTime = c.closedAt;
    now = c.now;
    step = c.step;
    EXPECT_EQ(AdMgr::Ins().CheckShowInterConfig(), c.allowed);
  }
}

TEST_F(AdMgrTest, InterstitialRulesWithoutTheirDataSayNo) {
  step = 2;
  eng::PrefStore::Main().SetInt("CurLevelIndex", 5);
  // Takes the table out and leaves an empty one, so the same contents can be put back for the next
  // check.
  const auto levels = std::exchange(ConfigMgr::Ins().levelConfigDatas, {});
  EXPECT_FALSE(AdMgr::Ins().CheckShowInterConfig()) << "no level table yet";
  ConfigMgr::Ins().levelConfigDatas = levels;
  eng::PrefStore::Main().SetInt("CurLevelIndex", 0);
  ConfigMgr::Ins().levelConfigDatas[0].InterAdPos.clear();
  EXPECT_FALSE(AdMgr::Ins().CheckShowInterConfig()) << "no listed steps";
  // Comes last, since the main configuration is not restored and the checks above need it.
  ConfigMgr::Ins().configModel.reset();
  EXPECT_FALSE(AdMgr::Ins().CheckShowInterConfig()) << "no main configuration";
}

TEST_F(AdMgrTest, AStepStartShowsAReadyInterstitialAndItsCloseStartsTheInterval) {
  AdMgr::Ins().InitAdsCallback();
  eng::PrefStore::Main().SetInt("CurLevelIndex", 0);
  step = 2;
  now = 50;
  // Drops the calls made during setup, so the list below holds only what the step start causes.
  host->Take();
  EXPECT_TRUE(AdMgr::Ins().OnMakeupStepStart());
  // The order matters: availability is asked first, then the show, then the event. The event
  // reports step2 as 1 because it carries the current step 2 minus one.
  EXPECT_EQ(host->Take(), (std::vector<std::string>{
                              "hasInterstitial",
                              "showInterstitial MainGame",
                              R"(logThinkingDataEvent ad_triger|{"level_ID":0,"step2":1})",
                          }));
  now = 60;
  Message("INTERSTITIAL_CLOSE");
  EXPECT_EQ(AdMgr::Ins().PreInterTime, 60);
  EXPECT_EQ(host->Take(), (std::vector<std::string>{
                              R"(setThinkingDataUserProperty {"interstitial_num":1})",
                              R"(logThinkingDataEvent ad_show|{"level_ID":0,"step2":1})",
                          }));
  // The interval counts from the close, not from the show.
  step = 4;
  // 25 seconds after the close at 60, the step is refused before the host is even asked. At 90 the
  // full 30 have passed, so the one hasInterstitial call expected below belongs to that second
  // attempt.
  now = 85;
  EXPECT_FALSE(AdMgr::Ins().OnMakeupStepStart());
  now = 90;
  host->interstitialReady = false;
  EXPECT_FALSE(AdMgr::Ins().OnMakeupStepStart()) << "nothing ready: no show and no ad_triger";
  EXPECT_EQ(host->Take(), std::vector<std::string>{"hasInterstitial"});
}

// The edge comes from the main configuration as loaded: only "bottom" exactly is the bottom.
TEST_F(AdMgrTest, BannerEdgeFollowsTheLoadedConfiguration) {
  struct Case {
    const char* config;
    std::vector<std::string> calls;
  };
  const std::vector<Case> cases = {
      {R"({"showBanner": 1, "bannerPos": "bottom"})", {"showBanner false"}},
      {R"({"showBanner": 1, "bannerPos": "top"})", {"showBanner true"}},
      {R"({"showBanner": 1, "bannerPos": ""})", {"showBanner true"}},
      {R"({"showBanner": 2, "bannerPos": "Bottom"})", {"showBanner true"}},
      {R"({"showBanner": 1, "bannerPos": "bottom "})", {"showBanner true"}},
      {R"({"showBanner": 1})", {"showBanner false"}},
      {R"({"showBanner": 0, "bannerPos": "bottom"})", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.config);
    std::string fault;
    ASSERT_TRUE(ConfigMgr::Ins().ParseConfig(c.config, fault)) << fault;
    host->Take();
    AdMgr::Ins().ShowBanner();
    EXPECT_EQ(host->Take(), c.calls);
  }
  AdMgr::HideBanner();
  EXPECT_EQ(host->Take(), std::vector<std::string>{"hideBanner"});
}

TEST_F(AdMgrTest, AWatchedRewardIsCountedOnceAndStartUpStartsTheAdsBridge) {
  AdMgr::Ins().InitAdsCallback();
  eng::PrefStore::Main().SetInt("TotalRewardNum", 2);
  host->Take();
  Message("REWARD_COMPLETE");
  Message("REWARD_CLOSE");
  // The stored 2 becomes 3 on completion. The close message that follows adds neither a second
  // count nor another call, which the exact match on the list proves.
  EXPECT_EQ(host->Take(), std::vector<std::string>{R"(setThinkingDataUserProperty {"reward_num":3})"});

  AdMgr::Ins().InitAds();
  const std::vector<std::string> calls = host->Take();
  EXPECT_NE(std::find(calls.begin(), calls.end(), "initAds"), calls.end());

  // Started once (by the start-up scene or an earlier start) it is not started again, unless it failed.
  auto initCalls = [&] {
    // Take empties the record, so each use counts only the starts since the previous look.
    const std::vector<std::string> later = host->Take();
    return std::count(later.begin(), later.end(), "initAds");
  };
  AdMgr::Ins().InitAds();
  EXPECT_EQ(initCalls(), 0);
  // A reported failure clears the started state, so the next InitAds reaches the host again.
  Message("INIT_FAIL");
  AdMgr::Ins().InitAds();
  EXPECT_EQ(initCalls(), 1);
}

}  // namespace
}  // namespace parlor
