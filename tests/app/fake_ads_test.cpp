// The pretend ads of the desktop, reached the way the game reaches them: requests of the ads manager
// through the desktop host's ad manager, answers as lifecycle messages through the router. The panels
// are the game's own prefab, drawn and touched through the screen-control system.
#include <gtest/gtest.h>

#include <memory>

#include "app/desktop/desktop_stand_ins.h"
#include "app/desktop/fake_ads.h"
#include "bridge/ads_manager.h"
#include "bridge/native_host.h"
#include "kit/empty_raycast.h"
#include "platform/content/prefab.h"
#include "platform/host/frame_capture.h"
#include "platform/input/input.h"
#include "platform/native/java_bridge_desktop.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_text.h"
#include "support/engine_fixture.h"
#include "support/log_capture.h"

namespace parlor {
namespace {

class FakeAdsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ui = std::make_unique<eng::UiSystem>(*world);
    auto host = std::make_shared<eng::JavaBridgeDesktop>("", NativeHost::Messages());
    DesktopStandIns::RegisterAds(*host);
    NativeHost::Install(host);
    world->AddHook(eng::FramePhase::Services, [] { NativeHost::Messages()->Drain(); });
    eng::Input::Reset();
    ads = eng::GameObject::Create("AdsManager")->AddComponent<AdsManager>();
    for (const auto& [message, event] : AdsManager::Messages()) {
      (ads->*event) += [this, message = std::string(message)] { heard.push_back(message); };
    }
    BuildGameButton();
    FakeAds::RegisterPrefabType();
    fake = eng::Prefab::Instantiate("Ads/FakeAds")->GetComponent<FakeAds>();
    ASSERT_NE(fake, nullptr);
    Frames(1);
    ASSERT_EQ(FakeAds::instance.Get(), fake);
  }
  void TearDown() override {
    world->Clear();
    ui.reset();
    EngineTest::TearDown();
    NativeHost::Uninstall();
    eng::Input::Reset();
  }
  // A game screen under the ads: one button over the whole canvas that counts its clicks.
  void BuildGameButton() {
    eng::GameObject* canvas = eng::GameObject::Create("GameCanvas");
    canvas->AddComponent<eng::Canvas>();
    canvas->AddComponent<eng::RectTransform>()->SetAnchors({0, 0}, {1, 1});
    eng::GameObject* button = eng::GameObject::Create("Everywhere", canvas);
    auto* rect = button->AddComponent<eng::RectTransform>();
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    button->AddComponent<EmptyRaycast>();
    button->AddComponent<eng::Button>()->OnClickEvent().AddListener([this] { ++gameClicks; });
  }
  void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }
  void Tap(eng::Vec2 at) {
    eng::Input::QueuePointer(at, true);
    eng::Input::QueuePointer(at, false);
    Frames(3);
  }
  void TapOn(const std::string& path) {
    auto centre = eng::FrameCapture::ScreenCenter(*world, path);
    ASSERT_TRUE(centre) << path;
    Tap(*centre);
  }
  bool Shown(const char* panel) { return fake->gameObject()->Find(panel)->ActiveSelf(); }
  std::string CountText() { return fake->rewardVideoCountTimeText->Text(); }
  std::vector<std::string> Heard() { return std::exchange(heard, {}); }
  void StartAds() {
    ads->Init();
    Seconds(FakeAds::kShortLoadSeconds + 0.1);
    Heard();
  }

  std::unique_ptr<eng::UiSystem> ui;
  AdsManager* ads = nullptr;
  FakeAds* fake = nullptr;
  std::vector<std::string> heard;
  int gameClicks = 0;
};

TEST_F(FakeAdsTest, TheCountDownShowsFiveToOneASecondApartAndAWatchedVideoRewards) {
  StartAds();
  ASSERT_TRUE(ads->IsAvailableRewardVideo());
  ads->ShowRewardVideo("MainGame");
  std::vector<std::string> shown;
  for (int second = 0; second < 6; ++second) {
    Frames(1);
    shown.push_back(CountText());
    Seconds(1 - 1.0 / 60);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"5", "4", "3", "2", "1", ""}));
  EXPECT_TRUE(fake->isCompleteWatchRewardVideo);
  EXPECT_FALSE(ads->IsAvailableRewardVideo()) << "a shown video is used up";
  TapOn("FakeAds/RewardVideo/Close");
  EXPECT_FALSE(Shown("RewardVideo"));
  EXPECT_FALSE(fake->isStop);
  // The next video starts loading at the close and is there within ten seconds.
  EXPECT_EQ(Heard(), (std::vector<std::string>{"REWARD_OPEN", "REWARD_COMPLETE", "REWARD_REQUESTING"}));
  Seconds(10);
  EXPECT_TRUE(ads->IsAvailableRewardVideo());
  EXPECT_EQ(Heard(), std::vector<std::string>{"REWARD_LOADED"});
  EXPECT_EQ(gameClicks, 0);
}

TEST_F(FakeAdsTest, AVideoClosedBeforeItsCountDownEndsGivesNothingAndTheNextCountsAfresh) {
  const std::vector<double> closedAfter = {0, 2.5, 4.9};
  for (double seconds : closedAfter) {
    SCOPED_TRACE(seconds);
    StartAds();
    ads->ShowRewardVideo("MainGame");
    Seconds(seconds);
    TapOn("FakeAds/RewardVideo/Close");
    EXPECT_TRUE(fake->isStop);
    EXPECT_FALSE(fake->isCompleteWatchRewardVideo);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"REWARD_OPEN", "REWARD_CLOSE", "REWARD_REQUESTING"}));
    Seconds(10);
  }
  ads->ShowRewardVideo("MainGame");
  Frames(1);
  EXPECT_EQ(CountText(), "5");
  Seconds(5.1);
  EXPECT_TRUE(fake->isCompleteWatchRewardVideo) << "no early close left a count-down running";
}

TEST_F(FakeAdsTest, ACountDownOfNoSecondsCountsAsWatchedAtOnceAndANegativeOneNever) {
  const std::vector<std::pair<int, bool>> cases = {{0, true}, {-1, false}, {1, true}};
  for (const auto& [length, watched] : cases) {
    SCOPED_TRACE(length);
    StartAds();
    fake->rewardVideoTimeLength = length;
    ads->ShowRewardVideo("MainGame");
    Seconds(1.1);
    EXPECT_EQ(fake->isCompleteWatchRewardVideo, watched);
    fake->OnClickCloseRewardVideo();
    Frames(1);
    EXPECT_EQ(Heard().at(1), watched ? "REWARD_COMPLETE" : "REWARD_CLOSE");
    Seconds(10);
  }
}

TEST_F(FakeAdsTest, TheShownPanelsTakeTheTouchesAndTheGameGetsThemBackOnceClosed) {
  StartAds();
  ASSERT_TRUE(ads->IsAvailableInterstitial());
  ads->ShowInterstitial("MainGame");
  Frames(1);
  ASSERT_TRUE(Shown("Interstitial"));
  Tap({100, 100});
  Tap({720, 1280});
  EXPECT_EQ(gameClicks, 0);
  EXPECT_EQ(Heard(), (std::vector<std::string>{"INTERSTITIAL_OPEN", "INTERSTITIAL_CLICK"}));
  TapOn("FakeAds/Interstitial/Close");
  EXPECT_FALSE(Shown("Interstitial"));
  EXPECT_EQ(Heard(), (std::vector<std::string>{"INTERSTITIAL_CLOSE", "INTERSTITIAL_REQUESTING"}));
  Tap({720, 1280});
  EXPECT_EQ(gameClicks, 1);
  // The next one arrives within ten seconds.
  Seconds(10);
  EXPECT_EQ(Heard(), std::vector<std::string>{"INTERSTITIAL_LOADED"});

  // A banner takes only the touches on itself.
  ads->ShowBanner(false);
  Frames(1);
  EXPECT_TRUE(Shown("BottomBanner"));
  TapOn("FakeAds/BottomBanner");
  Tap({720, 1280});
  EXPECT_EQ(gameClicks, 2);
  EXPECT_EQ(Heard(), (std::vector<std::string>{"BANNER_IMPRESSION", "BANNER_CLICK"}));
  ads->ShowBanner(true);
  Frames(1);
  EXPECT_TRUE(Shown("TopBanner"));
  EXPECT_FALSE(Shown("BottomBanner")) << "one banner at a time";
  ads->HideBanenr();
  EXPECT_FALSE(Shown("TopBanner"));
}

TEST_F(FakeAdsTest, EachLoadModeDecidesWhenAdsAreReady) {
  struct Case {
    FakeAdsFill fill;
    double notYet, ready;  // seconds after start
    std::vector<std::string> heard;
  };
  const std::vector<Case> cases = {
      {FakeAdsFill::Fill,
       0.5,
       1.1,
       {"INIT_SUCCEED", "INTERSTITIAL_REQUESTING", "REWARD_REQUESTING", "INTERSTITIAL_LOADED", "REWARD_LOADED"}},
      {FakeAdsFill::Slow,
       9.5,
       10.1,
       {"INIT_SUCCEED", "INTERSTITIAL_REQUESTING", "REWARD_REQUESTING", "INTERSTITIAL_LOADED", "REWARD_LOADED"}},
      {FakeAdsFill::Fail,
       0.5,
       -1,
       {"INIT_SUCCEED", "INTERSTITIAL_REQUESTING", "REWARD_REQUESTING", "INTERSTITIAL_FAILED", "REWARD_FAILED"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.fill));
    world->Clear();
    ads = eng::GameObject::Create("AdsManager")->AddComponent<AdsManager>();
    for (const auto& [message, event] : AdsManager::Messages()) {
      (ads->*event) += [this, message = std::string(message)] { heard.push_back(message); };
    }
    fake = eng::Prefab::Instantiate("Ads/FakeAds")->GetComponent<FakeAds>();
    fake->fill = c.fill;
    Frames(1);
    ads->Init();
    Seconds(c.notYet);
    EXPECT_FALSE(ads->IsAvailableInterstitial());
    EXPECT_FALSE(ads->IsAvailableRewardVideo());
    Seconds((c.ready < 0 ? 30 : c.ready) - c.notYet);
    EXPECT_EQ(ads->IsAvailableInterstitial(), c.ready >= 0);
    EXPECT_EQ(ads->IsAvailableRewardVideo(), c.ready >= 0);
    EXPECT_EQ(Heard(), c.heard);

    // Showing what has not loaded: nothing opens; a rewarded video answers with a play error.
    if (c.ready < 0) {
      ads->ShowInterstitial("MainGame");
      ads->ShowRewardVideo("MainGame");
      Frames(1);
      EXPECT_FALSE(Shown("Interstitial"));
      EXPECT_FALSE(Shown("RewardVideo"));
      EXPECT_EQ(Heard(), std::vector<std::string>{"REWARD_PLAY_ERROR"});
      ads->ShowBanner(true);
      Frames(1);
      EXPECT_FALSE(Shown("TopBanner"));
      EXPECT_EQ(Heard(), std::vector<std::string>{"BANNER_FAILED"});
    }
  }
}

}  // namespace
}  // namespace parlor
