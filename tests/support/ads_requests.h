#pragma once
// Every request of the ads bridge and the one native call it makes: the table the bridge's tests hold
// the bridge to, against a recording host and against the Java stand-ins alike.
#include <functional>
#include <vector>

#include "bridge/ads_manager.h"
#include "platform/native/java_bridge.h"
#include "support/recording_java_bridge.h"

namespace parlor::testing {

// The activity the requests hand over, as the recording host gives it.
inline const eng::JavaValue kAdsActivity = RecordingJavaBridge::kActivity;

struct AdsRequest {
  const char* label;
  std::function<eng::JavaValue(AdsManager&)> operation;
  // Empty when the request makes no native call.
  const char* method;
  eng::JavaArgs args;
  eng::JavaType result = eng::JavaType::Void;
};

#define VOID(expression)     \
  [](AdsManager& a) {        \
    a.expression;            \
    return eng::JavaValue(); \
  }
#define RETURNS(expression) [](AdsManager& a) { return eng::JavaValue(a.expression); }

inline const std::vector<AdsRequest>& AdsRequests() {
  static const std::vector<AdsRequest> requests = {
      {"Init", VOID(Init()), "initAds", {kAdsActivity}},
      {"GetIPAddress", RETURNS(GetIPAddress()), "getRealCountry", {}, eng::JavaType::String},
      {"CheckGdprStatus", RETURNS(CheckGdprStatus()), "getGDPRStatus", {}, eng::JavaType::Bool},
      {"LoadSplash", VOID(LoadSplash(true)), "loadSplash", {kAdsActivity, true}},
      {"ShowSplash", VOID(ShowSplash()), "showSplash", {kAdsActivity}},
      {"ShowBanner", VOID(ShowBanner(false)), "showBanner", {kAdsActivity, false}},
      {"HideBanenr", VOID(HideBanenr()), "hideBanner", {}},
      {"IsAvailableInterstitial",
       RETURNS(IsAvailableInterstitial()),
       "hasInterstitial",
       {kAdsActivity},
       eng::JavaType::Bool},
      {"ShowInterstitial", VOID(ShowInterstitial("MainGame")), "showInterstitial", {kAdsActivity, "MainGame"}},
      {"IsAvailableIntersPage", RETURNS(IsAvailableIntersPage()), "hasIntersPage", {kAdsActivity}, eng::JavaType::Bool},
      {"ShowIntersPage", VOID(ShowIntersPage("p1")), "showIntersPage", {kAdsActivity, "p1"}},
      {"IsAvailableRewardVideo",
       RETURNS(IsAvailableRewardVideo()),
       "hasRewardVideo",
       {kAdsActivity},
       eng::JavaType::Bool},
      {"ShowRewardVideo", VOID(ShowRewardVideo("MainGame")), "showRewardVideo", {kAdsActivity, "MainGame"}},
      {"ShowRewardVideoVerify", VOID(ShowRewardVideoVerify("x")), "", {}},
      {"GetIOSIDFA", RETURNS(GetIOSIDFA()), "", {}, eng::JavaType::String},
      {"AgreeGDPR", VOID(AgreeGDPR(true)), "agreeGDPR", {true}},
      {"AgreeCOPPA", VOID(AgreeCOPPA(false)), "agreeCOPPA", {false}},
      {"LoadInterstitialAD", VOID(LoadInterstitialAD()), "loadInterstitialAd", {kAdsActivity}},
      {"LoadRewardedAD", VOID(LoadRewardedAD()), "loadRewardedAd", {kAdsActivity}},
      {"LoadNative", VOID(LoadNative(0.8, 0.3)), "loadNativeAd", {kAdsActivity, 0.8, 0.3}},
      {"IsAvailableNative", RETURNS(IsAvailableNative()), "hasNative", {}, eng::JavaType::Bool},
      {"ShowNative", VOID(ShowNative(0, 0.2)), "showNativeAd", {kAdsActivity, 0.0, 0.2}},
      {"HideNative", VOID(HideNative()), "hideNative", {}},
      {"SetAdSoundEnable", VOID(SetAdSoundEnable(true)), "setAdSoundEnable", {true}},
      {"SetTopOnChannel", VOID(SetTopOnChannel("渠道")), "setChannel", {"渠道"}},
      {"SetTopOnSupChannel", VOID(SetTopOnSupChannel("sub")), "setSubChannel", {"sub"}},
      {"ShowOpenOrInstallAppDialog", VOID(ShowOpenOrInstallAppDialog()), "showOpenOrInstallAppDialog", {}},
      {"SetDownloadDialog", VOID(SetDownloadDialog(true)), "showAppDialog", {true}},
  };
  return requests;
}

#undef VOID
#undef RETURNS

}  // namespace parlor::testing
