// The SDK test scenes' reactions that the desktop's pretend ads and devices never give: every ad
// message the native side can send and every answer code a device service can give, delivered through
// the message router as a phone delivers them, to the scenes built from their real layouts.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/samples/ads_sample.h"
#include "app/samples/common_utils_sample.h"
#include "app/samples/sample_panel.h"
#include "bridge/ads_manager.h"
#include "bridge/native_host.h"
#include "bridge/splash_ad_sample.h"
#include "platform/content/prefab.h"
#include "platform/scene/game_object.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_text.h"
#include "support/engine_fixture.h"
#include "support/log_capture.h"
#include "support/recording_java_bridge.h"

namespace parlor {
namespace {

using testing::RecordingJavaBridge;

class SdkSamplesTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    host = std::make_shared<RecordingJavaBridge>(
        std::set<std::string, std::less<>>{AdsManager::kClassName, "com.vostra.tools.CommonUtils"});
    NativeHost::Install(host);
    SamplePanel::RegisterPrefabType();
    AdsSample::RegisterPrefabType();
    CommonUtilsSample::RegisterPrefabType();
    ads = eng::GameObject::Create("AdsManager")->AddComponent<AdsManager>();
  }
  void TearDown() override {
    world->Clear();
    EngineTest::TearDown();
    NativeHost::Uninstall();
  }
  void Deliver(const std::string& receiver, const std::string& method, const std::string& message) {
    NativeHost::Messages()->Post(receiver, method, message);
    NativeHost::Messages()->Drain();
  }
  std::optional<bool> Enabled(const std::string& path) {
    eng::GameObject* node = world->Find(path);
    auto* control = node ? node->GetComponent<eng::Selectable>() : nullptr;
    return control ? std::optional<bool>(control->IsInteractable()) : std::nullopt;
  }
  bool Logged(const std::string& line) const {
    for (const auto& [level, text] : log.lines)
      if (text == line) return true;
    return false;
  }
  std::vector<std::string> Toasts() const {
    std::vector<std::string> toasts;
    for (const auto& call : host->calls)
      if (call.method == "showToast") toasts.push_back(call.args.back().AsString());
    return toasts;
  }

  LogCapture log;
  std::shared_ptr<RecordingJavaBridge> host;
  AdsManager* ads = nullptr;
};

TEST_F(SdkSamplesTest, TheAdsSceneLogsEachAdMessageAndSwitchesItsButtons) {
  AdsSample* sample = eng::Prefab::Instantiate("SdkTest/AdsSample")->GetComponent<AdsSample>();
  ASSERT_NE(sample, nullptr);
  Frames(1);
  // The recording host has an interstitial and a rewarded video ready.
  EXPECT_EQ(Enabled("AdsSample/Buttons/OnClickShowInterstitialBtn"), true);
  EXPECT_EQ(Enabled("AdsSample/Buttons/OnClickShowRewardVideoBtn"), true);
  struct Case {
    const char* message;
    const char* line;
    const char* button;  // the control the message switches, if any
    bool enabled;
  };
  const Case cases[] = {
      {"INTERSTITIAL_OPEN", "插屏广告打开", "OnClickShowInterstitialBtn", false},
      {"INTERSTITIAL_LOADED", "插屏广告加载成功", "OnClickShowInterstitialBtn", true},
      {"REWARD_OPEN", "激励打开", "OnClickShowRewardVideoBtn", false},
      {"REWARD_LOADED", "激励加载成功", "OnClickShowRewardVideoBtn", true},
      {"BANNER_IMPRESSION", "Banner显示成功", "OnClickShowBanner", false},
      {"INTERSPAGE_OPEN", "插页式插屏广告打开", "OnClickHideBanner", false},
      {"INTERSPAGE_LOADED", "插页式插屏广告加载成功", "OnClickHideBanner", true},
      {"NATIVE_LOADED", "Native加载成功", "OnClickShowNativeBtn", true},
      {"NATIVE_OPEN", "Native打开", "OnClickShowNativeBtn", false},
      {"BANNER_CLICK", "Banner点击", nullptr, false},
      {"BANNER_FAILED", "Banner加载失败", nullptr, false},
      {"INTERSTITIAL_REQUESTING", "插屏广告正在加载中", nullptr, false},
      {"INTERSTITIAL_FAILED", "插屏广告加载失败", nullptr, false},
      {"INTERSTITIAL_CLOSE", "插屏广告关闭", nullptr, false},
      {"INTERSTITIAL_CLICK", "插屏广告点击", nullptr, false},
      {"INTERSPAGE_FAILED", "插页式插屏广告加载失败", nullptr, false},
      {"INTERSPAGE_CLOSE", "插页式插屏广告关闭", nullptr, false},
      {"INTERSPAGE_CLICK", "插页式插屏广告点击", nullptr, false},
      {"REWARD_FAILED", "激励视频加载失败", nullptr, false},
      {"REWARD_CLOSE", "中途关闭广告", nullptr, false},
      {"REWARD_CLICK", "激励点击", nullptr, false},
      {"REWARD_PLAY_ERROR", "激励视频播放失败", nullptr, false},
      {"NATIVE_FAILED", "Native加载失败", nullptr, false},
      {"NATIVE_CLICK", "Native点击", nullptr, false},
      {"NATIVE_CLOSE", "Native关闭", nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    Deliver(AdsManager::kReceiverName, "Callback", c.message);
    EXPECT_TRUE(Logged(std::string("AdsSample: ") + c.line));
    if (c.button) {
      EXPECT_EQ(Enabled(std::string("AdsSample/Buttons/") + c.button), c.enabled);
    }
  }
  // A coin for each video watched to the end; none for one closed early.
  EXPECT_EQ(sample->coinText.Get()->Text(), "金币数量:0");
  Deliver(AdsManager::kReceiverName, "Callback", "REWARD_COMPLETE");
  Deliver(AdsManager::kReceiverName, "Callback", "REWARD_COMPLETE");
  EXPECT_TRUE(Logged("AdsSample: 激励用户"));
  EXPECT_EQ(sample->coinText.Get()->Text(), "金币数量:2");
  const std::pair<const char*, const char*> texts[] = {
      {"GetIDCallback", "AdsSample: 获取到的广告idgaid-1"},
      {"ImpressionCallback", "AdsSample: 用户级别的数据展示gaid-1"},
      {"ReyunAttributionCallback", "AdsSample: 热云归因数据gaid-1"},
      {"AnalyticsCallback", "AdsSample: IOSAdjustnetwork信息:gaid-1"},
  };
  for (const auto& [method, line] : texts) {
    Deliver(AdsManager::kReceiverName, method, "gaid-1");
    EXPECT_TRUE(Logged(line)) << method;
  }
  // The reward key itself stays out of the log.
  Deliver(AdsManager::kReceiverName, "RewardSecretKeyCallback", "s3cr3t");
  EXPECT_TRUE(Logged("AdsSample: 激励密钥返回"));
  for (const auto& [level, text] : log.lines) EXPECT_EQ(text.find("s3cr3t"), std::string::npos) << text;
  Deliver(AdsSample::kReceiverName, "OnAdjustServerCallback", "deeplink://x");
  EXPECT_TRUE(Logged("AdsSample: Adjust深处转策略返回deeplink://x"));
}

TEST_F(SdkSamplesTest, TheAdsBridgeOutlivesTheAdsSceneWithoutItsListeners) {
  eng::GameObject* scene = eng::Prefab::Instantiate("SdkTest/AdsSample");
  Frames(1);
  scene->Destroy();
  Frames(1);
  log.lines.clear();
  // The bridge's next messages reach no scene that is gone.
  Deliver(AdsManager::kReceiverName, "Callback", "REWARD_COMPLETE");
  Deliver(AdsManager::kReceiverName, "Callback", "INTERSTITIAL_OPEN");
  Deliver(AdsManager::kReceiverName, "GetIDCallback", "gaid-1");
  for (const auto& [level, text] : log.lines) EXPECT_EQ(text.find("AdsSample"), std::string::npos) << text;
}

// The SDK test menu opens the start-up scene again and again: each time it goes, it takes the listeners
// that ask for it off the bridge, and only its log lines stay, once.
TEST_F(SdkSamplesTest, TheStartUpSceneTakesItsListenersOffTheBridgeWhenItGoes) {
  SplashADSample::SetSceneLoader(
      {[](const std::string&, std::string&) { return true; }, [] { return false; }, [] {}, [] { return 0.f; }});
  auto listeners = [this] {
    return std::vector<size_t>{ads->onInitAdsSucceed.Count(),    ads->onInitAdsFailed.Count(),
                               ads->onSplashLoaded.Count(),      ads->onSplashLoadedFailed.Count(),
                               ads->onGetAdvertismentID.Count(), ads->onSplashImpression.Count()};
  };
  const std::vector<size_t> before = listeners();
  std::vector<size_t> afterFirst;
  for (int run = 0; run < 3; ++run) {
    eng::GameObject* node = eng::GameObject::Create("SplashAdSample");
    node->AddComponent<SplashADSample>()->nextSceneName = "game";
    Frames(1);
    EXPECT_EQ(listeners()[0], before[0] + 1) << "run " << run;
    node->Destroy();
    Frames(1);
    if (run == 0) afterFirst = listeners();
    else EXPECT_EQ(listeners(), afterFirst) << "run " << run;
  }
  EXPECT_EQ(std::vector<size_t>(afterFirst.begin(), afterFirst.begin() + 4),
            std::vector<size_t>(before.begin(), before.begin() + 4));
  EXPECT_EQ(afterFirst[4], before[4] + 1);
  SplashADSample::SetSceneLoader({});
}

TEST_F(SdkSamplesTest, TheDeviceUtilitiesSceneReadsEveryAnswerCode) {
  ASSERT_NE(eng::Prefab::Instantiate("SdkTest/CommonUtilsSample"), nullptr);
  Frames(1);
  struct Case {
    const char* method;
    const char* code;
    std::vector<std::string> lines;
    std::vector<std::string> toasts;
  };
  const std::vector<Case> cases = {
      {"ShareInstagramCallback", "0", {"======返回的代码:0"}, {"=====结果:分享成功"}},
      {"ShareInstagramCallback", "1", {"======返回的代码:1"}, {"=====结果:请先安装instagram，才能使用此功能"}},
      {"ShareInstagramCallback", "2", {"======返回的代码:2"}, {"=====结果:路径错误，文件错误"}},
      {"ShareInstagramCallback", "9", {"======返回的代码:9"}, {}},
      {"ShareMoreInLocalCallback", "0", {"返回的代码：0", "分享成功"}, {}},
      {"ShareMoreInLocalCallback", "2", {"返回的代码：2", "分享失败，文件或路径错误"}, {}},
      {"SaveMediaCallback", "0", {"====保存成功"}, {}},
      {"SaveMediaCallback", "2", {"======保存失败，文件或路径错误"}, {}},
      {"PermissionCallbcak", "0", {"======成功获取权限"}, {}},
      {"PermissionCallbcak", "2", {"=====用户拒绝权限"}, {}},
      {"SendEMailCallback", "0", {"======返回的结果：0"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.method) + " " + c.code);
    log.lines.clear();
    host->calls.clear();
    Deliver(CommonUtilsSample::kReceiverName, c.method, c.code);
    std::vector<std::string> lines;
    for (const auto& [level, text] : log.lines) lines.push_back(text);
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(Toasts(), c.toasts);
  }
}

}  // namespace
}  // namespace parlor
