#include "app/desktop/desktop_ads_manager.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/desktop/fake_ads.h"
#include "bridge/ads_manager.h"
#include "bridge/native_host.h"

namespace parlor {
namespace {

using T = eng::JavaType;

struct Method {
  std::vector<T> arguments;
  T result = T::Void;
  // What the pretend ads do for the call; the answer of a query.
  std::function<eng::JavaValue(FakeAds&, const eng::JavaArgs&)> act;
};

eng::JavaValue Nothing() { return {}; }

void Send(const char* message) { NativeHost::Messages()->Post(AdsManager::kReceiverName, "Callback", message); }

// The native ad manager's methods: their argument kinds, result kind and what the pretend ads do.
const std::map<std::string, Method, std::less<>>& Methods() {
  static const std::map<std::string, Method, std::less<>> methods = {
      {"initAds",
       {{T::Object},
        T::Void,
        [](FakeAds& a, auto&) {
          a.InitAds();
          return Nothing();
        }}},
      {"getRealCountry", {{}, T::String, [](FakeAds&, auto&) { return eng::JavaValue(""); }}},
      {"getGDPRStatus",
       {{}, T::Bool, [](FakeAds&, auto&) { return eng::JavaValue(!DesktopAdsManager::ConsentNeeded()); }}},
      // The pretend splash has nothing to draw: it loads as the other ads do and counts as seen when shown.
      {"loadSplash",
       {{T::Object, T::Bool},
        T::Void,
        [](FakeAds& a, auto&) {
          a.LoadSplash();
          return Nothing();
        }}},
      {"showSplash",
       {{T::Object},
        T::Void,
        [](FakeAds& a, auto&) {
          if (a.fill != FakeAdsFill::Silent) Send("SPLASH_IMPRESSION");
          return Nothing();
        }}},
      {"showBanner",
       {{T::Object, T::Bool},
        T::Void,
        [](FakeAds& a, const eng::JavaArgs& args) {
          a.ShowBanner(args[1].AsBool());
          return Nothing();
        }}},
      {"hideBanner",
       {{},
        T::Void,
        [](FakeAds& a, auto&) {
          a.HideBanner();
          return Nothing();
        }}},
      {"hasInterstitial",
       {{T::Object}, T::Bool, [](FakeAds& a, auto&) { return eng::JavaValue(a.HasInterstitial()); }}},
      {"showInterstitial",
       {{T::Object, T::String},
        T::Void,
        [](FakeAds& a, auto&) {
          a.ShowInterstitial();
          return Nothing();
        }}},
      {"hasIntersPage", {{T::Object}, T::Bool, [](FakeAds&, auto&) { return eng::JavaValue(false); }}},
      {"showIntersPage", {{T::Object, T::String}, T::Void, [](FakeAds&, auto&) { return Nothing(); }}},
      {"hasRewardVideo", {{T::Object}, T::Bool, [](FakeAds& a, auto&) { return eng::JavaValue(a.HasRewardVideo()); }}},
      {"showRewardVideo",
       {{T::Object, T::String},
        T::Void,
        [](FakeAds& a, auto&) {
          a.ShowRewardVideo();
          return Nothing();
        }}},
      {"agreeGDPR", {{T::Bool}, T::Void, [](FakeAds&, auto&) { return Nothing(); }}},
      {"agreeCOPPA", {{T::Bool}, T::Void, [](FakeAds&, auto&) { return Nothing(); }}},
      {"loadInterstitialAd",
       {{T::Object},
        T::Void,
        [](FakeAds& a, auto&) {
          a.LoadInterstitial();
          return Nothing();
        }}},
      {"loadRewardedAd",
       {{T::Object},
        T::Void,
        [](FakeAds& a, auto&) {
          a.LoadRewardVideo();
          return Nothing();
        }}},
      // There is no pretend native ad either.
      {"loadNativeAd",
       {{T::Object, T::Double, T::Double},
        T::Void,
        [](FakeAds&, auto&) {
          Send("NATIVE_FAILED");
          return Nothing();
        }}},
      {"hasNative", {{}, T::Bool, [](FakeAds&, auto&) { return eng::JavaValue(false); }}},
      {"showNativeAd", {{T::Object, T::Double, T::Double}, T::Void, [](FakeAds&, auto&) { return Nothing(); }}},
      {"hideNative", {{}, T::Void, [](FakeAds&, auto&) { return Nothing(); }}},
      {"setAdSoundEnable", {{T::Bool}, T::Void, [](FakeAds&, auto&) { return Nothing(); }}},
      {"setChannel", {{T::String}, T::Void, [](FakeAds&, auto&) { return Nothing(); }}},
      {"setSubChannel", {{T::String}, T::Void, [](FakeAds&, auto&) { return Nothing(); }}},
      {"showOpenOrInstallAppDialog", {{}, T::Void, [](FakeAds&, auto&) { return Nothing(); }}},
      {"showAppDialog", {{T::Bool}, T::Void, [](FakeAds&, auto&) { return Nothing(); }}},
  };
  return methods;
}

bool ArgumentsMatch(const eng::JavaArgs& args, const std::vector<T>& kinds) {
  if (args.size() != kinds.size()) return false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i].Type() != kinds[i]) return false;
  }
  return true;
}

}  // namespace

std::optional<eng::JavaValue> DesktopAdsManager::Invoke(const eng::DesktopCall& call) {
  auto method = Methods().find(call.method);
  if (!call.onInstance || method == Methods().end() || method->second.result != call.result ||
      !ArgumentsMatch(call.args, method->second.arguments)) {
    return std::nullopt;
  }
  FakeAds* ads = FakeAds::instance.Get();
  if (!ads) return eng::JavaValue::EmptyOf(call.result);
  return method->second.act(*ads, call.args);
}

}  // namespace parlor
