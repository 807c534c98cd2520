#include "app/samples/ads_sample.h"

#include <charconv>
#include <string_view>

#include "app/samples/sample_buttons.h"
#include "app/samples/sample_log.h"
#include "bridge/adjust_starter.h"
#include "bridge/analytics.h"
#include "bridge/native_host.h"
#include "platform/content/prefab.h"
#include "platform/scene/prefab_linker.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_text.h"

namespace parlor {
namespace {

// A float in its shortest form, as it was read ("0.00298").
std::string ShortFloat(float value) {
  char text[32];
  auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  return ec == std::errc() ? std::string(text, end) : std::string("?");
}

}  // namespace

void AdsSample::Log(const std::string& text) { SampleLog::Info(kLogPrefix + text); }

void AdsSample::Start() {
  float ecpm = 0;
  const std::string_view written = kEcpm;
  std::from_chars(written.data(), written.data() + written.size(), ecpm);
  Log("ecpm===" + ShortFloat(ecpm));
  BindButtons();
  receiver_ = NativeHost::Messages()->Register(
      kReceiverName, {{"OnAdjustServerCallback", [this](const std::string& args) { OnAdjustServerCallback(args); }}});
  SetAdsButtonListener();
  if (AdsManager* ads = AdsManager::instance.Get(); ads && startAds) ads->Init();
}

void AdsSample::BindButtons() {
  SampleButtons::BindAll<AdsSample>(*this, {{"OnClickShowBanner", &AdsSample::OnClickShowBanner},
                                            {"OnClickHideBanner", &AdsSample::OnClickHideBanner},
                                            {"OnClickShowInterstitialBtn", &AdsSample::OnClickShowInterstitialBtn},
                                            {"OnClickShowIntersPageBtn", &AdsSample::OnClickShowIntersPageBtn},
                                            {"OnClickShowRewardVideoBtn", &AdsSample::OnClickShowRewardVideoBtn},
                                            {"OnClickLoadNativeBtn", &AdsSample::OnClickLoadNativeBtn},
                                            {"OnClickShowNativeBtn", &AdsSample::OnClickShowNativeBtn},
                                            {"OnClickHideNativeBtn", &AdsSample::OnClickHideNativeBtn},
                                            {"initAdjustWithAndroid", &AdsSample::initAdjustWithAndroid}});
}

void AdsSample::Listen(AdsManager::Event AdsManager::*event, std::string line, std::function<void()> then) {
  AdsManager::Event::Handler handler = [line = std::move(line), then = std::move(then)] {
    Log(line);
    if (then) then();
  };
  (AdsManager::instance.Get()->*event) += handler;
  listening_.emplace_back(event, std::move(handler));
}

void AdsSample::ListenText(AdsManager::TextEvent AdsManager::*event, std::string line, bool withText) {
  AdsManager::TextEvent::Handler handler = [line = std::move(line), withText](const std::string& text) {
    Log(withText ? line + text : line);
  };
  (AdsManager::instance.Get()->*event) += handler;
  listeningText_.emplace_back(event, std::move(handler));
}

void AdsSample::SetAdsButtonListener() {
  AdsManager* ads = AdsManager::instance.Get();
  if (!ads) {
    Log("no ads bridge in this scene; the ad buttons do nothing");
    return;
  }
  using A = AdsManager;
  auto enable = [this](eng::Handle<eng::GameObject> AdsSample::*button, bool on) {
    return [this, button, on] { SampleButtons::SetEnabled(this->*button, on); };
  };
  ListenText(&A::onGetAdvertismentID, "获取到的广告id");
  ListenText(&A::onImpressionDataCallback, "用户级别的数据展示");
  // The key itself stays out of the log.
  ListenText(&A::onRewardSecretKeyCallback, "激励密钥返回", false);
  ListenText(&A::onReyunAttributionCallback, "热云归因数据");
  ListenText(&A::onAnalyticsCallback, "IOSAdjustnetwork信息:");
  // A banner on screen can be hidden again (else both banner buttons would stay off).
  Listen(&A::onBannerImpression, "Banner显示成功", [this] {
    SampleButtons::SetEnabled(bannerBtn, false);
    SampleButtons::SetEnabled(hideBannerBtn, true);
  });
  Listen(&A::onBannerClick, "Banner点击");
  Listen(&A::onBannerLoadedFailed, "Banner加载失败");
  Listen(&A::onInterstitialRequest, "插屏广告正在加载中");
  Listen(&A::onInterstitialLoadedFailed, "插屏广告加载失败");
  Listen(&A::onInterstitialOpen, "插屏广告打开", enable(&AdsSample::interstitialBtn, false));
  Listen(&A::onInterstitialClose, "插屏广告关闭");
  Listen(&A::onInterstitialClick, "插屏广告点击");
  Listen(&A::onInterstitialLoaded, "插屏广告加载成功", enable(&AdsSample::interstitialBtn, true));
  Listen(&A::onIntersPageLoadedFailed, "插页式插屏广告加载失败");
  Listen(&A::onIntersPageOpen, "插页式插屏广告打开", enable(&AdsSample::hideBannerBtn, false));
  Listen(&A::onIntersPageClose, "插页式插屏广告关闭");
  Listen(&A::onIntersPageClick, "插页式插屏广告点击");
  Listen(&A::onIntersPageLoaded, "插页式插屏广告加载成功", enable(&AdsSample::hideBannerBtn, true));
  Listen(&A::onRewardLoadFialed, "激励视频加载失败");
  Listen(&A::onRewardLoaded, "激励加载成功", enable(&AdsSample::rewardVideoBtn, true));
  Listen(&A::onRewardInterrupt, "中途关闭广告");
  Listen(&A::onRewardOpen, "激励打开", enable(&AdsSample::rewardVideoBtn, false));
  Listen(&A::onRewardClick, "激励点击");
  Listen(&A::onRewardPlayError, "激励视频播放失败");
  Listen(&A::onRewardComplete, "激励用户", [this] { OnReward(); });
  Listen(&A::onNativeLoaded, "Native加载成功", enable(&AdsSample::nativeShowBtn, true));
  Listen(&A::onNativeLoadedFailed, "Native加载失败");
  Listen(&A::onNativeOpen, "Native打开", enable(&AdsSample::nativeShowBtn, false));
  Listen(&A::onNativeClick, "Native点击");
  Listen(&A::onNativeClose, "Native关闭");
  SampleButtons::SetEnabled(interstitialBtn, ads->IsAvailableInterstitial());
  SampleButtons::SetEnabled(rewardVideoBtn, ads->IsAvailableRewardVideo());
}

void AdsSample::OnDestroy() {
  receiver_.Reset();
  AdsManager* ads = AdsManager::instance.Get();
  if (!ads) return;
  for (auto& [event, handler] : listening_) (ads->*event) -= handler;
  for (auto& [event, handler] : listeningText_) (ads->*event) -= handler;
  listening_.clear();
  listeningText_.clear();
}

void AdsSample::OnReward() {
  ++coin;
  if (eng::UiText* text = coinText.Get()) text->SetText("金币数量:" + std::to_string(coin));
}

void AdsSample::OnClickShowBanner() {
  eng::GameObject* toggleNode = topToggleBtn.Get();
  auto* toggle = toggleNode ? toggleNode->GetComponent<eng::Toggle>() : nullptr;
  if (AdsManager* ads = AdsManager::instance.Get()) ads->ShowBanner(toggle && toggle->IsOn());
}

void AdsSample::OnClickHideBanner() {
  SampleButtons::SetEnabled(bannerBtn, true);
  SampleButtons::SetEnabled(hideBannerBtn, false);
  if (AdsManager* ads = AdsManager::instance.Get()) ads->HideBanenr();
}

void AdsSample::OnClickShowInterstitialBtn() {
  Analytics::LogAdjustEvent(kTestAdjustEventToken);
  AdsManager* ads = AdsManager::instance.Get();
  if (ads && ads->IsAvailableInterstitial()) ads->ShowInterstitial("inter1");
}

void AdsSample::OnClickShowIntersPageBtn() {
  AdsManager* ads = AdsManager::instance.Get();
  if (ads && ads->IsAvailableIntersPage()) ads->ShowIntersPage("intersPage1");
}

void AdsSample::OnClickLoadNativeBtn() {
  if (AdsManager* ads = AdsManager::instance.Get()) ads->LoadNative(0.8, 0.3);
}

void AdsSample::OnClickShowNativeBtn() {
  AdsManager* ads = AdsManager::instance.Get();
  if (!ads || !ads->IsAvailableNative()) return;
  SampleButtons::SetEnabled(hideNativeBtn, true);
  ads->ShowNative(0, 0.2);
}

void AdsSample::OnClickHideNativeBtn() {
  SampleButtons::SetEnabled(hideNativeBtn, false);
  if (AdsManager* ads = AdsManager::instance.Get()) ads->HideNative();
}

void AdsSample::OnClickShowRewardVideoBtn() {
  Analytics::LogAdjustEvent(kTestAdjustEventToken);
  AdsManager* ads = AdsManager::instance.Get();
  if (ads && ads->IsAvailableRewardVideo()) ads->ShowRewardVideo("rv1");
}

void AdsSample::initAdjustWithAndroid() {
  Log("初始化Adjust");
  AdjustStarter::Start(kTestAdjustAppToken, kTestAdjustAppSecret, AdjustStarter::kSandbox, kReceiverName,
                       "OnAdjustServerCallback");
}

void AdsSample::OnAdjustServerCallback(const std::string& args) { Log("Adjust深处转策略返回" + args); }

void AdsSample::RegisterPrefabType() {
  eng::Prefab::RegisterComponent(
      "AdsSample", [](eng::GameObject& node, eng::JsonFieldReader& json, eng::PrefabLinker& linker) {
        auto* sample = node.AddComponent<AdsSample>();
        if (json.Has("coinText"))
          linker.Reference(&node, json, "coinText", [sample](eng::GameObject* g) {
            sample->coinText = g ? g->GetComponent<eng::UiText>() : nullptr;
          });
        using Ref = eng::Handle<eng::GameObject> AdsSample::*;
        for (auto [name, member] :
             std::initializer_list<std::pair<const char*, Ref>>{{"bannerBtn", &AdsSample::bannerBtn},
                                                                {"hideBannerBtn", &AdsSample::hideBannerBtn},
                                                                {"interstitialBtn", &AdsSample::interstitialBtn},
                                                                {"rewardVideoBtn", &AdsSample::rewardVideoBtn},
                                                                {"floatingAdBtn", &AdsSample::floatingAdBtn},
                                                                {"topToggleBtn", &AdsSample::topToggleBtn},
                                                                {"nativeShowBtn", &AdsSample::nativeShowBtn},
                                                                {"hideNativeBtn", &AdsSample::hideNativeBtn}})
          if (json.Has(name))
            linker.Reference(&node, json, name, [sample, member = member](eng::GameObject* g) { sample->*member = g; });
      });
}

}  // namespace parlor
