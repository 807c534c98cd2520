#include "bridge/ads_root.h"

namespace parlor {
namespace {

std::string& SceneName() {
  static std::string name = "game";
  return name;
}

}  // namespace

void AdsRoot::InterstitialCloseAddAction(const AdsManager::Event::Handler& callback) {
  if (AdsManager* ads = AdsManager::instance.Get()) ads->onInterstitialClose += callback;
}

void AdsRoot::InterstitialCloseRemoveAction(const AdsManager::Event::Handler& callback) {
  if (AdsManager* ads = AdsManager::instance.Get()) ads->onInterstitialClose -= callback;
}

void AdsRoot::RewardCompleteAddAction(const AdsManager::Event::Handler& callback) {
  if (AdsManager* ads = AdsManager::instance.Get()) ads->onRewardComplete += callback;
}

void AdsRoot::RewardCompleteRemoveAction(const AdsManager::Event::Handler& callback) {
  if (AdsManager* ads = AdsManager::instance.Get()) ads->onRewardComplete -= callback;
}

bool AdsRoot::IsAvailableInterstitial() {
  AdsManager* ads = AdsManager::instance.Get();
  return ads && ads->IsAvailableInterstitial();
}

bool AdsRoot::IsAvailableReward() {
  AdsManager* ads = AdsManager::instance.Get();
  return ads && ads->IsAvailableRewardVideo();
}

std::string AdsRoot::GetSceneName() { return SceneName(); }
void AdsRoot::SetSceneName(std::string name) { SceneName() = std::move(name); }

void AdsRoot::ShowInterstitialAds() {
  if (AdsManager* ads = AdsManager::instance.Get()) ads->ShowInterstitial(GetSceneName());
}

void AdsRoot::ShowRewardAds() {
  if (AdsManager* ads = AdsManager::instance.Get()) ads->ShowRewardVideo(GetSceneName());
}

void AdsRoot::InitAdsSDK() {
  if (AdsManager* ads = AdsManager::instance.Get()) ads->Init();
}

}  // namespace parlor
