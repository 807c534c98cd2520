// The ads placed as the play tells its moments: the banner with the colouring, gone with an accessory
// tool or a cleared stage, an interstitial at an accessory step's start.
#include <gtest/gtest.h>

#include <functional>

#include "ads/ad_placement.h"
#include "ads_fixture.h"
#include "play/play_events.h"

namespace parlor {
namespace {

class AdPlacementTest : public testing::AdsTest {
 protected:
  void SetUp() override {
    AdsTest::SetUp();
    ConfigMgr::Ins().configModel->showBanner = 1;
    ConfigMgr::Ins().configModel->bannerPos = "bottom";
    ConfigMgr::Ins().configModel->showInter = 1;
    eng::PrefStore::Main().SetInt("CurLevelIndex", 0);
    AdPlacement::Listen(events);
    host->Take();
  }
  void TearDown() override {
    AdPlacement::Stop();
    AdsTest::TearDown();
  }
  PlayEvents events;
};

TEST_F(AdPlacementTest, EachMomentOfPlayPlacesItsAd) {
  struct Case {
    const char* moment;
    std::function<void(PlayEvents&)> tell;
    std::vector<std::string> calls;
  };
  const std::vector<Case> cases = {
      {"colouring",
       [](PlayEvents& e) {
         e.stepStarted.Publish({0, StepKind::Colouring});
       },
       {"showBanner false"}},
      {"accessories",
       [](PlayEvents& e) {
         e.stepStarted.Publish({0, StepKind::Accessories});
       },
       {}},
      {"an accessory step listed for an interstitial",
       [](PlayEvents& e) {
         e.makeupStepStarted.Publish({0, 2});
       },
       {"hasInterstitial", "showInterstitial MainGame", R"(logThinkingDataEvent ad_triger|{"level_ID":0,"step2":1})"}},
      {"an accessory tool", [](PlayEvents& e) { e.accessoryToolShown.Publish({0}); }, {"hideBanner"}},
      {"a cleared stage", [](PlayEvents& e) { e.stageCleared.Publish({0}); }, {"hideBanner"}},
  };
  step = 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.moment);
    c.tell(events);
    EXPECT_EQ(host->Take(), c.calls);
  }
  AdPlacement::Stop();
  events.stepStarted.Publish({0, StepKind::Colouring});
  events.stageCleared.Publish({0});
  EXPECT_TRUE(host->Take().empty()) << "nothing is placed once the placement stops listening";
}

}  // namespace
}  // namespace parlor
