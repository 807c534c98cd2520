#include "bridge/ads_manager.h"

#include "bridge/android_manager.h"
#include "bridge/native_host.h"
#include "platform/base/log.h"

namespace parlor {
namespace {

using eng::JavaType;

eng::JavaValue Activity() { return AndroidManager::GetCurrentlyActivity(); }

}  // namespace

const std::vector<AdsManager::MessageRow>& AdsManager::Messages() {
  static const std::vector<MessageRow> rows = {
      {"INIT_SUCCEED", &AdsManager::onInitAdsSucceed},
      {"INIT_FAIL", &AdsManager::onInitAdsFailed},
      {"SPLASH_REQUEST", &AdsManager::onSplashRequest},
      {"SPLASH_LOADED", &AdsManager::onSplashLoaded},
      {"SPLASH_FAILED", &AdsManager::onSplashLoadedFailed},
      {"SPLASH_IMPRESSION", &AdsManager::onSplashImpression},
      {"BANNER_IMPRESSION", &AdsManager::onBannerImpression},
      {"BANNER_CLICK", &AdsManager::onBannerClick},
      {"BANNER_FAILED", &AdsManager::onBannerLoadedFailed},
      {"INTERSTITIAL_REQUESTING", &AdsManager::onInterstitialRequest},
      {"INTERSTITIAL_LOADED", &AdsManager::onInterstitialLoaded},
      {"INTERSTITIAL_FAILED", &AdsManager::onInterstitialLoadedFailed},
      {"INTERSTITIAL_OPEN", &AdsManager::onInterstitialOpen},
      {"INTERSTITIAL_CLOSE", &AdsManager::onInterstitialClose},
      {"INTERSTITIAL_CLICK", &AdsManager::onInterstitialClick},
      {"REWARD_REQUESTING", &AdsManager::onRewardRequest},
      {"REWARD_LOADED", &AdsManager::onRewardLoaded},
      {"REWARD_FAILED", &AdsManager::onRewardLoadFialed},
      {"REWARD_OPEN", &AdsManager::onRewardOpen},
      // A rewarded video has no close event of its own: a close is an interruption unless the
      // video was watched to the end first.
      {"REWARD_CLOSE", &AdsManager::onRewardInterrupt},
      {"REWARD_PLAY_ERROR", &AdsManager::onRewardPlayError},
      {"REWARD_COMPLETE", &AdsManager::onRewardComplete},
      {"REWARD_CLICK", &AdsManager::onRewardClick},
      {"NATIVE_LOADED", &AdsManager::onNativeLoaded},
      {"NATIVE_FAILED", &AdsManager::onNativeLoadedFailed},
      {"NATIVE_CLICK", &AdsManager::onNativeClick},
      {"NATIVE_OPEN", &AdsManager::onNativeOpen},
      {"NATIVE_CLOSE", &AdsManager::onNativeClose},
      {"INTERSPAGE_LOADED", &AdsManager::onIntersPageLoaded},
      {"INTERSPAGE_FAILED", &AdsManager::onIntersPageLoadedFailed},
      {"INTERSPAGE_OPEN", &AdsManager::onIntersPageOpen},
      {"INTERSPAGE_CLOSE", &AdsManager::onIntersPageClose},
      {"INTERSPAGE_CLICK", &AdsManager::onIntersPageClick},
  };
  return rows;
}

void AdsManager::Awake() {
  if (instance) return;
  instance = eng::Handle<AdsManager>(this);
  (void)AndroidAdsManager();
  auto text = [this](void (AdsManager::*entry)(const std::string&)) {
    return [this, entry](const std::string& message) { (this->*entry)(message); };
  };
  receiver_ = NativeHost::Messages()->Register(
      kReceiverName, {{"Callback", text(&AdsManager::Callback)},
                      {"GetIDCallback", text(&AdsManager::GetIDCallback)},
                      {"ImpressionCallback", text(&AdsManager::ImpressionCallback)},
                      {"AnalyticsCallback", text(&AdsManager::AnalyticsCallback)},
                      {"ReyunAttributionCallback", text(&AdsManager::ReyunAttributionCallback)},
                      {"RewardSecretKeyCallback", text(&AdsManager::RewardSecretKeyCallback)}});
}

void AdsManager::OnDestroy() { receiver_.Reset(); }

eng::JavaObject AdsManager::AndroidAdsManager() { return androidAdsManager_.Get(); }

eng::JavaValue AdsManager::Send(std::string_view method, JavaType result, const eng::JavaArgs& args) {
  return androidAdsManager_.Call(method, result, args);
}

void AdsManager::Init() {
  eng::Log::Info("初始化广告");
  if (!AndroidAdsManager()) {
    eng::Log::Error("聚合初始化异常");
    return;
  }
  initRequested_ = true;
  Send("initAds", JavaType::Void, {Activity()});
}

std::string AdsManager::GetIPAddress() { return Send("getRealCountry", JavaType::String).AsString(); }
bool AdsManager::CheckGdprStatus() { return Send("getGDPRStatus", JavaType::Bool).AsBool(); }
void AdsManager::LoadSplash(bool isTop) { Send("loadSplash", JavaType::Void, {Activity(), isTop}); }
void AdsManager::ShowSplash() { Send("showSplash", JavaType::Void, {Activity()}); }
void AdsManager::ShowBanner(bool isTop) { Send("showBanner", JavaType::Void, {Activity(), isTop}); }
void AdsManager::HideBanenr() { Send("hideBanner", JavaType::Void); }
bool AdsManager::IsAvailableInterstitial() { return Send("hasInterstitial", JavaType::Bool, {Activity()}).AsBool(); }

void AdsManager::ShowInterstitial(const std::string& scenes) {
  Send("showInterstitial", JavaType::Void, {Activity(), scenes});
}

bool AdsManager::IsAvailableIntersPage() { return Send("hasIntersPage", JavaType::Bool, {Activity()}).AsBool(); }

void AdsManager::ShowIntersPage(const std::string& scenes) {
  Send("showIntersPage", JavaType::Void, {Activity(), scenes});
}

bool AdsManager::IsAvailableRewardVideo() { return Send("hasRewardVideo", JavaType::Bool, {Activity()}).AsBool(); }

void AdsManager::ShowRewardVideo(const std::string& scenes) {
  Send("showRewardVideo", JavaType::Void, {Activity(), scenes});
}

void AdsManager::ShowRewardVideoVerify(const std::string&) {}
std::string AdsManager::GetIOSIDFA() { return {}; }
void AdsManager::AgreeGDPR(bool isAuthorization) {
  consentAnswered_ = true;
  Send("agreeGDPR", JavaType::Void, {isAuthorization});
}
void AdsManager::AgreeCOPPA(bool state) { Send("agreeCOPPA", JavaType::Void, {state}); }
void AdsManager::LoadInterstitialAD() { Send("loadInterstitialAd", JavaType::Void, {Activity()}); }
void AdsManager::LoadRewardedAD() { Send("loadRewardedAd", JavaType::Void, {Activity()}); }

void AdsManager::LoadNative(double weight, double height) {
  Send("loadNativeAd", JavaType::Void, {Activity(), weight, height});
}

bool AdsManager::IsAvailableNative() { return Send("hasNative", JavaType::Bool).AsBool(); }
void AdsManager::ShowNative(double x, double y) { Send("showNativeAd", JavaType::Void, {Activity(), x, y}); }
void AdsManager::HideNative() { Send("hideNative", JavaType::Void); }
void AdsManager::SetAdSoundEnable(bool isEnable) { Send("setAdSoundEnable", JavaType::Void, {isEnable}); }
void AdsManager::SetTopOnChannel(const std::string& channel) { Send("setChannel", JavaType::Void, {channel}); }
void AdsManager::SetTopOnSupChannel(const std::string& channel) { Send("setSubChannel", JavaType::Void, {channel}); }
void AdsManager::ShowOpenOrInstallAppDialog() { Send("showOpenOrInstallAppDialog", JavaType::Void); }
void AdsManager::SetDownloadDialog(bool isShow) { Send("showAppDialog", JavaType::Void, {isShow}); }

void AdsManager::Callback(const std::string& message) {
  if (message.empty()) return;
  for (const auto& [text, event] : Messages()) {
    if (message != text) continue;
    if (message == "INIT_SUCCEED") isInitAdsSucceed = true;
    if (message == "INIT_FAIL") isInitAdsSucceed = initRequested_ = false;
    if (message == "INTERSTITIAL_OPEN" || message == "INTERSPAGE_OPEN" || message == "REWARD_OPEN")
      fullScreenAdShown_ = true;
    if (message == "INTERSTITIAL_CLOSE" || message == "INTERSPAGE_CLOSE" || message == "REWARD_CLOSE" ||
        message == "REWARD_COMPLETE" || message == "REWARD_PLAY_ERROR")
      fullScreenAdShown_ = false;
    (this->*event).Invoke();
    return;
  }
}

void AdsManager::GetIDCallback(const std::string& id) { onGetAdvertismentID.Invoke(id); }

void AdsManager::ImpressionCallback(const std::string& data) {
  eng::Log::Info("用户级别的数据返回" + data);
  onImpressionDataCallback.Invoke(data);
}

void AdsManager::AnalyticsCallback(const std::string& network) {
  eng::Log::Info("adjustnetwork返回" + network);
  onAnalyticsCallback.Invoke(network);
}

void AdsManager::ReyunAttributionCallback(const std::string& attribution) {
  eng::Log::Info("热云归因数据返回" + attribution);
  onReyunAttributionCallback.Invoke(attribution);
}

void AdsManager::RewardSecretKeyCallback(const std::string& secretKey) {
  // The key itself is a secret: it never reaches the log.
  eng::Log::Info("激励密钥返回");
  onRewardSecretKeyCallback.Invoke(secretKey);
}

}  // namespace parlor
