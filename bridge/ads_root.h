#pragma once
#include <string>

#include "bridge/ads_manager.h"

namespace parlor {

// Static shortcuts onto the one ads manager, for code that only wants to show an ad and hear it close.
// Without an ads manager every operation does nothing and the queries answer false.
class AdsRoot {
 public:
  static void InterstitialCloseAddAction(const AdsManager::Event::Handler& callback);
  static void InterstitialCloseRemoveAction(const AdsManager::Event::Handler& callback);
  static void RewardCompleteAddAction(const AdsManager::Event::Handler& callback);
  static void RewardCompleteRemoveAction(const AdsManager::Event::Handler& callback);
  static bool IsAvailableInterstitial();
  static bool IsAvailableReward();
  // The running scene's name, which these shortcuts name as the placement.
  static std::string GetSceneName();
  static void SetSceneName(std::string name);
  static void ShowInterstitialAds();
  static void ShowRewardAds();
  static void InitAdsSDK();
};

}  // namespace parlor
