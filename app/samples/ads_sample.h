#pragma once
#include <string>
#include <vector>

#include "bridge/ads_manager.h"
#include "platform/base/handle.h"
#include "platform/native/native_message_router.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

namespace eng {
class UiText;
}

namespace parlor {

// The ads test scene: a button per ad operation of the ads bridge, each ad event logged and the buttons
// switched on and off as ads load, open and close; a finished rewarded video earns a coin.
class AdsSample : public eng::Component {
 public:
  static constexpr const char* kLogPrefix = "AdsSample: ";
  // The receiver Adjust's deferred deep link comes back to.
  static constexpr const char* kReceiverName = "AdsSample";
  static constexpr const char* kEcpm = "0.00298";
  static constexpr const char* kTestAdjustEventToken = "t3st01";
  static constexpr const char* kTestAdjustAppToken = "testapptoken";
  static constexpr const char* kTestAdjustAppSecret = "1,1650373123,1349481920,1732471213,1107431813";

  eng::Handle<eng::UiText> coinText;
  eng::Handle<eng::GameObject> bannerBtn, hideBannerBtn, interstitialBtn, rewardVideoBtn, floatingAdBtn, topToggleBtn,
      nativeShowBtn, hideNativeBtn;
  int coin = 0;
  // Set when no splash came before this scene: it then starts the ads bridge itself.
  bool startAds = false;

  // Every line behind the scene's prefix.
  static void Log(const std::string& text);
  void SetAdsButtonListener();
  void OnReward();
  void OnClickShowBanner();
  void OnClickHideBanner();
  void OnClickShowInterstitialBtn();
  void OnClickShowIntersPageBtn();
  void OnClickLoadNativeBtn();
  void OnClickShowNativeBtn();
  void OnClickHideNativeBtn();
  void OnClickShowRewardVideoBtn();
  void initAdjustWithAndroid();
  void OnAdjustServerCallback(const std::string& args);

  static void RegisterPrefabType();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Listen(AdsManager::Event AdsManager::*event, std::string line, std::function<void()> then = {});
  void ListenText(AdsManager::TextEvent AdsManager::*event, std::string line, bool withText = true);
  void BindButtons();

  // What this scene added to the ads bridge, which outlives it, taken off again when it goes.
  std::vector<std::pair<AdsManager::Event AdsManager::*, AdsManager::Event::Handler>> listening_;
  std::vector<std::pair<AdsManager::TextEvent AdsManager::*, AdsManager::TextEvent::Handler>> listeningText_;
  eng::NativeMessageRouter::Registration receiver_;
};

}  // namespace parlor
