#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bridge/native_handle.h"
#include "platform/base/delegate.h"
#include "platform/base/handle.h"
#include "platform/native/native_message_router.h"
#include "platform/scene/component.h"

namespace parlor {

// The game's one door to the native ad manager: every request is one native call, and every lifecycle
// message the native side sends back becomes one of the events below. Without a native ad manager every
// request does nothing and every query answers false or the empty text.
class AdsManager : public eng::Component {
 public:
  static constexpr const char* kClassName = "com.vostra.ads.AdsManager";
  // The receiver the native ad manager sends its messages to.
  static constexpr const char* kReceiverName = "AdsManager";
  // The placement the game names for its interstitials and rewarded videos.
  static constexpr const char* kMainGameScene = "MainGame";

  // The first ads manager made; later ones leave it in place.
  static inline eng::Handle<AdsManager> instance;

  using Event = eng::MulticastAction<>;
  using TextEvent = eng::MulticastAction<const std::string&>;

  // The last init outcome the native side reported.
  bool isInitAdsSucceed = false;

  Event onInitAdsSucceed, onInitAdsFailed;
  Event onSplashRequest, onSplashLoadedFailed, onSplashLoaded, onSplashImpression;
  Event onBannerImpression, onBannerLoadedFailed, onBannerClick;
  Event onInterstitialRequest, onInterstitialLoaded, onInterstitialLoadedFailed, onInterstitialClick,
      onInterstitialOpen, onInterstitialClose;
  Event onIntersPageLoaded, onIntersPageLoadedFailed, onIntersPageClick, onIntersPageOpen, onIntersPageClose;
  Event onNativeLoaded, onNativeLoadedFailed, onNativeClick, onNativeOpen, onNativeClose;
  Event onRewardRequest, onRewardLoaded, onRewardLoadFialed, onRewardOpen, onRewardClick, onRewardPlayError,
      onRewardInterrupt, onRewardComplete;
  TextEvent onGetAdvertismentID, onImpressionDataCallback, onAnalyticsCallback, onReyunAttributionCallback,
      onRewardSecretKeyCallback;

  // The native ad manager, or null when the host has none.
  eng::JavaObject AndroidAdsManager();

  void Init();
  bool IsAdsInitSucceed() const { return isInitAdsSucceed; }
  // Whether ad start-up has been asked for and has not failed since (a failed one may be asked again).
  bool InitRequested() const { return initRequested_; }
  // Whether an interstitial or a rewarded video covers the game now (opened and not yet closed).
  bool FullScreenAdShown() const { return fullScreenAdShown_; }
  std::string GetIPAddress();
  bool CheckGdprStatus();
  void LoadSplash(bool isTop);
  void ShowSplash();
  void ShowBanner(bool isTop);
  void HideBanenr();
  bool IsAvailableInterstitial();
  void ShowInterstitial(const std::string& scenes);
  bool IsAvailableIntersPage();
  void ShowIntersPage(const std::string& scenes);
  bool IsAvailableRewardVideo();
  void ShowRewardVideo(const std::string& scenes);
  void ShowRewardVideoVerify(const std::string& customString);
  std::string GetIOSIDFA();
  void AgreeGDPR(bool isAuthorization);
  // Whether the player has answered a consent dialog (either way) in this run.
  bool ConsentAnswered() const { return consentAnswered_; }
  void AgreeCOPPA(bool state);
  void LoadInterstitialAD();
  void LoadRewardedAD();
  void LoadNative(double weight, double height);
  bool IsAvailableNative();
  void ShowNative(double x, double y);
  void HideNative();
  void SetAdSoundEnable(bool isEnable);
  void SetTopOnChannel(const std::string& channel);
  void SetTopOnSupChannel(const std::string& channel);
  void ShowOpenOrInstallAppDialog();
  void SetDownloadDialog(bool isShow);

  // Entry points of the native side (they arrive through the message router on the main thread).
  void Callback(const std::string& message);
  void GetIDCallback(const std::string& id);
  void ImpressionCallback(const std::string& data);
  void AnalyticsCallback(const std::string& network);
  void ReyunAttributionCallback(const std::string& attribution);
  void RewardSecretKeyCallback(const std::string& secretKey);

  // Each lifecycle message with the event it raises.
  using MessageRow = std::pair<std::string_view, Event AdsManager::*>;
  static const std::vector<MessageRow>& Messages();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  eng::JavaValue Send(std::string_view method, eng::JavaType result, const eng::JavaArgs& args = {});

  NativeHandle androidAdsManager_{NativeHandle::Instance(kClassName)};
  bool initRequested_ = false;
  bool consentAnswered_ = false;
  bool fullScreenAdShown_ = false;
  eng::NativeMessageRouter::Registration receiver_;
};

}  // namespace parlor
