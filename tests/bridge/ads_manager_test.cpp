// The ads bridge: every request as its one native call, every native message turned into its event
// (delivered through the message router as the host delivers them), and the silent no-ops without a
// native ad manager.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

#include "bridge/ads_manager.h"
#include "bridge/ads_root.h"
#include "bridge/native_host.h"
#include "platform/scene/game_object.h"
#include "support/ads_requests.h"
#include "support/engine_fixture.h"
#include "support/log_capture.h"
#include "support/recording_java_bridge.h"

namespace parlor {
namespace {

using eng::JavaArgs;
using eng::JavaType;
using eng::JavaValue;
using testing::AdsRequest;
using testing::AdsRequests;
using testing::RecordingJavaBridge;
using Event = AdsManager::Event AdsManager::*;

constexpr const char* kAds = "com.vostra.ads.AdsManager";
const JavaValue kActivity = RecordingJavaBridge::kActivity;

class AdsManagerTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    host = std::make_shared<RecordingJavaBridge>(std::set<std::string, std::less<>>{kAds});
    NativeHost::Install(host);
  }
  void TearDown() override {
    EngineTest::TearDown();
    NativeHost::Uninstall();
  }
  AdsManager* MakeAds(const char* name = "AdsManager") {
    return eng::GameObject::Create(name)->AddComponent<AdsManager>();
  }
  void Deliver(const std::string& method, const std::string& message) {
    NativeHost::Messages()->Post(AdsManager::kReceiverName, method, message);
    NativeHost::Messages()->Drain();
  }

  std::shared_ptr<RecordingJavaBridge> host;
};

std::string Describe(const JavaArgs& args) {
  std::string text;
  for (const JavaValue& arg : args) text += (text.empty() ? "" : ", ") + arg.Describe();
  return "(" + text + ")";
}

TEST_F(AdsManagerTest, EachRequestIsOneNativeCallOnTheAdManagerInstance) {
  AdsManager* ads = MakeAds();
  for (const AdsRequest& r : AdsRequests()) {
    SCOPED_TRACE(r.label);
    host->calls.clear();
    const JavaValue answer = r.operation(*ads);
    if (!*r.method) {
      EXPECT_TRUE(host->calls.empty());
      continue;
    }
    ASSERT_EQ(host->calls.size(), 1u);
    const auto& call = host->calls[0];
    EXPECT_EQ(call.className, kAds);
    EXPECT_FALSE(call.isStatic);
    EXPECT_EQ(call.method, r.method);
    EXPECT_EQ(call.result, r.result);
    EXPECT_EQ(Describe(call.args), Describe(r.args));
    if (r.result != JavaType::Void) {
      EXPECT_EQ(answer, RecordingJavaBridge::AnswerOf(r.method, r.result));
    }
  }
}

TEST_F(AdsManagerTest, WithoutANativeAdManagerRequestsAreSilentAndOnlyInitSaysSo) {
  NativeHost::Install(std::make_shared<RecordingJavaBridge>(std::set<std::string, std::less<>>{}));
  AdsManager* ads = MakeAds();
  EXPECT_FALSE(ads->AndroidAdsManager());
  LogCapture log;
  for (const AdsRequest& r : AdsRequests()) {
    SCOPED_TRACE(r.label);
    EXPECT_EQ(r.operation(*ads), JavaValue::EmptyOf(r.result));
  }
  EXPECT_EQ(log.Errors(), std::vector<std::string>{"聚合初始化异常"});
  EXPECT_FALSE(ads->IsAvailableRewardVideo());
}

TEST_F(AdsManagerTest, EachLifecycleMessageRaisesItsOneEvent) {
  // Every event of the bridge, so a message that raises the wrong one, or two, is caught.
  const std::map<std::string, Event> events = {
      {"onInitAdsSucceed", &AdsManager::onInitAdsSucceed},
      {"onInitAdsFailed", &AdsManager::onInitAdsFailed},
      {"onSplashRequest", &AdsManager::onSplashRequest},
      {"onSplashLoadedFailed", &AdsManager::onSplashLoadedFailed},
      {"onSplashLoaded", &AdsManager::onSplashLoaded},
      {"onSplashImpression", &AdsManager::onSplashImpression},
      {"onBannerImpression", &AdsManager::onBannerImpression},
      {"onBannerLoadedFailed", &AdsManager::onBannerLoadedFailed},
      {"onBannerClick", &AdsManager::onBannerClick},
      {"onInterstitialRequest", &AdsManager::onInterstitialRequest},
      {"onInterstitialLoaded", &AdsManager::onInterstitialLoaded},
      {"onInterstitialLoadedFailed", &AdsManager::onInterstitialLoadedFailed},
      {"onInterstitialClick", &AdsManager::onInterstitialClick},
      {"onInterstitialOpen", &AdsManager::onInterstitialOpen},
      {"onInterstitialClose", &AdsManager::onInterstitialClose},
      {"onIntersPageLoaded", &AdsManager::onIntersPageLoaded},
      {"onIntersPageLoadedFailed", &AdsManager::onIntersPageLoadedFailed},
      {"onIntersPageClick", &AdsManager::onIntersPageClick},
      {"onIntersPageOpen", &AdsManager::onIntersPageOpen},
      {"onIntersPageClose", &AdsManager::onIntersPageClose},
      {"onNativeLoaded", &AdsManager::onNativeLoaded},
      {"onNativeLoadedFailed", &AdsManager::onNativeLoadedFailed},
      {"onNativeClick", &AdsManager::onNativeClick},
      {"onNativeOpen", &AdsManager::onNativeOpen},
      {"onNativeClose", &AdsManager::onNativeClose},
      {"onRewardRequest", &AdsManager::onRewardRequest},
      {"onRewardLoaded", &AdsManager::onRewardLoaded},
      {"onRewardLoadFialed", &AdsManager::onRewardLoadFialed},
      {"onRewardOpen", &AdsManager::onRewardOpen},
      {"onRewardClick", &AdsManager::onRewardClick},
      {"onRewardPlayError", &AdsManager::onRewardPlayError},
      {"onRewardInterrupt", &AdsManager::onRewardInterrupt},
      {"onRewardComplete", &AdsManager::onRewardComplete},
  };
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"INIT_SUCCEED", "onInitAdsSucceed"},
      {"INIT_FAIL", "onInitAdsFailed"},
      {"SPLASH_REQUEST", "onSplashRequest"},
      {"SPLASH_LOADED", "onSplashLoaded"},
      {"SPLASH_FAILED", "onSplashLoadedFailed"},
      {"SPLASH_IMPRESSION", "onSplashImpression"},
      {"BANNER_IMPRESSION", "onBannerImpression"},
      {"BANNER_CLICK", "onBannerClick"},
      {"BANNER_FAILED", "onBannerLoadedFailed"},
      {"INTERSTITIAL_REQUESTING", "onInterstitialRequest"},
      {"INTERSTITIAL_LOADED", "onInterstitialLoaded"},
      {"INTERSTITIAL_FAILED", "onInterstitialLoadedFailed"},
      {"INTERSTITIAL_OPEN", "onInterstitialOpen"},
      {"INTERSTITIAL_CLOSE", "onInterstitialClose"},
      {"INTERSTITIAL_CLICK", "onInterstitialClick"},
      {"REWARD_REQUESTING", "onRewardRequest"},
      {"REWARD_LOADED", "onRewardLoaded"},
      {"REWARD_FAILED", "onRewardLoadFialed"},
      {"REWARD_OPEN", "onRewardOpen"},
      {"REWARD_CLOSE", "onRewardInterrupt"},
      {"REWARD_PLAY_ERROR", "onRewardPlayError"},
      {"REWARD_COMPLETE", "onRewardComplete"},
      {"REWARD_CLICK", "onRewardClick"},
      {"NATIVE_LOADED", "onNativeLoaded"},
      {"NATIVE_FAILED", "onNativeLoadedFailed"},
      {"NATIVE_CLICK", "onNativeClick"},
      {"NATIVE_OPEN", "onNativeOpen"},
      {"NATIVE_CLOSE", "onNativeClose"},
      {"INTERSPAGE_LOADED", "onIntersPageLoaded"},
      {"INTERSPAGE_FAILED", "onIntersPageLoadedFailed"},
      {"INTERSPAGE_OPEN", "onIntersPageOpen"},
      {"INTERSPAGE_CLOSE", "onIntersPageClose"},
      {"INTERSPAGE_CLICK", "onIntersPageClick"},
      // Texts that match no row, exactly and case-sensitively, raise nothing.
      {"NEED_SHOW_GDPR", ""},
      {"reward_complete", ""},
      {"REWARD_COMPLETE ", ""},
      {"", ""},
  };
  AdsManager* ads = MakeAds();
  std::vector<std::string> raised;
  for (const auto& [name, event] : events) (ads->*event) += [&raised, name = name] { raised.push_back(name); };
  LogCapture quiet;
  for (const auto& [message, event] : cases) {
    SCOPED_TRACE(message);
    raised.clear();
    Deliver("Callback", message);
    EXPECT_EQ(raised, event.empty() ? std::vector<std::string>{} : std::vector<std::string>{event});
  }
}

TEST_F(AdsManagerTest, InitOutcomeIsKeptEvenWithoutListeners) {
  AdsManager* ads = MakeAds();
  EXPECT_FALSE(ads->IsAdsInitSucceed());
  Deliver("Callback", "INIT_SUCCEED");
  EXPECT_TRUE(ads->IsAdsInitSucceed());
  Deliver("Callback", "NEED_SHOW_GDPR");
  EXPECT_TRUE(ads->IsAdsInitSucceed());
  Deliver("Callback", "INIT_FAIL");
  EXPECT_FALSE(ads->IsAdsInitSucceed());
}

TEST_F(AdsManagerTest, AFullScreenAdIsUpFromItsOpenUntilItsCloseOrItsOutcome) {
  struct Case {
    const char* open;
    const char* close;
  };
  const Case cases[] = {
      {"INTERSTITIAL_OPEN", "INTERSTITIAL_CLOSE"},
      {"INTERSPAGE_OPEN", "INTERSPAGE_CLOSE"},
      {"REWARD_OPEN", "REWARD_CLOSE"},
      {"REWARD_OPEN", "REWARD_COMPLETE"},
      {"REWARD_OPEN", "REWARD_PLAY_ERROR"},
  };
  AdsManager* ads = MakeAds();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.open) + " then " + c.close);
    EXPECT_FALSE(ads->FullScreenAdShown());
    Deliver("Callback", c.open);
    EXPECT_TRUE(ads->FullScreenAdShown());
    Deliver("Callback", "BANNER_IMPRESSION");
    EXPECT_TRUE(ads->FullScreenAdShown()) << "a banner changes nothing";
    Deliver("Callback", c.close);
    EXPECT_FALSE(ads->FullScreenAdShown());
  }
}

TEST_F(AdsManagerTest, TextCallbacksRaiseTheirEventAndNeverLogTheRewardKey) {
  using TextEvent = AdsManager::TextEvent AdsManager::*;
  const std::vector<std::tuple<const char*, TextEvent, const char*>> cases = {
      {"GetIDCallback", &AdsManager::onGetAdvertismentID, ""},
      {"ImpressionCallback", &AdsManager::onImpressionDataCallback, "用户级别的数据返回"},
      {"AnalyticsCallback", &AdsManager::onAnalyticsCallback, "adjustnetwork返回"},
      {"ReyunAttributionCallback", &AdsManager::onReyunAttributionCallback, "热云归因数据返回"},
      {"RewardSecretKeyCallback", &AdsManager::onRewardSecretKeyCallback, "激励密钥返回"},
  };
  AdsManager* ads = MakeAds();
  for (const auto& [method, event, logLine] : cases) {
    SCOPED_TRACE(method);
    std::vector<std::string> heard;
    (ads->*event) += [&heard](const std::string& text) { heard.push_back(text); };
    LogCapture log;
    Deliver(method, "s3cr3t-文本");
    EXPECT_EQ(heard, std::vector<std::string>{"s3cr3t-文本"});
    std::vector<std::string> lines;
    for (const auto& [level, line] : log.lines) lines.push_back(line);
    const bool secret = std::string(method) == "RewardSecretKeyCallback";
    const std::string expected = secret ? logLine : (*logLine ? std::string(logLine) + "s3cr3t-文本" : "");
    EXPECT_EQ(lines, expected.empty() ? std::vector<std::string>{} : std::vector<std::string>{expected});
  }
}

TEST_F(AdsManagerTest, TheFirstManagerStaysTheInstanceAndHearsTheMessages) {
  AdsManager* first = MakeAds("First");
  AdsManager* second = MakeAds("Second");
  EXPECT_EQ(AdsManager::instance.Get(), first);
  int heardByFirst = 0, heardBySecond = 0;
  first->onRewardComplete += [&] { ++heardByFirst; };
  second->onRewardComplete += [&] { ++heardBySecond; };
  Deliver("Callback", "REWARD_COMPLETE");
  EXPECT_EQ(heardByFirst, 1);
  EXPECT_EQ(heardBySecond, 0);

  // Once it is gone, a late message reaches nobody and the next manager made takes its place.
  first->gameObject()->Destroy();
  Frames(1);
  EXPECT_FALSE(AdsManager::instance);
  LogCapture log;
  Deliver("Callback", "REWARD_COMPLETE");
  EXPECT_EQ(heardBySecond, 0);
  AdsManager* third = MakeAds("Third");
  EXPECT_EQ(AdsManager::instance.Get(), third);
}

TEST_F(AdsManagerTest, AdsRootGoesToTheInstanceWithTheSceneNameAndIsSilentWithoutOne) {
  LogCapture log;
  EXPECT_FALSE(AdsRoot::IsAvailableReward());
  AdsRoot::ShowRewardAds();
  AdsRoot::InitAdsSDK();
  EXPECT_TRUE(host->calls.empty());

  AdsManager* ads = MakeAds();
  AdsRoot::SetSceneName("game");
  int closes = 0, rewards = 0;
  AdsManager::Event::Handler onClose = [&] { ++closes; };
  AdsManager::Event::Handler onReward = [&] { ++rewards; };
  AdsRoot::InterstitialCloseAddAction(onClose);
  AdsRoot::RewardCompleteAddAction(onReward);
  Deliver("Callback", "INTERSTITIAL_CLOSE");
  Deliver("Callback", "REWARD_COMPLETE");
  AdsRoot::InterstitialCloseRemoveAction(onClose);
  AdsRoot::RewardCompleteRemoveAction(onReward);
  Deliver("Callback", "INTERSTITIAL_CLOSE");
  Deliver("Callback", "REWARD_COMPLETE");
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(rewards, 1);
  EXPECT_FALSE(ads->onInterstitialClose.HasHandlers());

  AdsRoot::ShowInterstitialAds();
  AdsRoot::ShowRewardAds();
  ASSERT_EQ(host->calls.size(), 2u);
  EXPECT_EQ(host->calls[0].method + Describe(host->calls[0].args), "showInterstitial(object#1001, \"game\")");
  EXPECT_EQ(host->calls[1].method + Describe(host->calls[1].args), "showRewardVideo(object#1001, \"game\")");
}

}  // namespace
}  // namespace parlor
