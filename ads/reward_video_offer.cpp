/*
 * Carries one rewarded video from request to outcome. Request stores both outcomes, subscribes and
 * shows the video; the first ending event reaches Settle, which unsubscribes and calls the
 * matching outcome. A static weak token shared by all offers marks whose request is pending.
 */
#include "ads/reward_video_offer.h"

namespace parlor {
namespace {

// The events that end a rewarded video without a reward.
constexpr AdsManager::Event AdsManager::*kNoReward[] = {&AdsManager::onRewardLoadFialed, &AdsManager::onRewardInterrupt,
                                                        &AdsManager::onRewardPlayError};

}  // namespace

// The handlers are built once and kept, so that Unsubscribe can hand -= the same ones that +=
// added.
RewardVideoOffer::RewardVideoOffer() : self_(std::make_shared<RewardVideoOffer*>(this)) {
  auto handler = [token = std::weak_ptr<RewardVideoOffer*>(self_)](bool rewarded) {
    return [token, rewarded] {
      if (auto self = token.lock()) (*self)->Settle(rewarded);
    };
  };
  rewarded_ = handler(true);
  notRewarded_ = handler(false);
}

RewardVideoOffer::~RewardVideoOffer() {
  Unsubscribe();
  // Dropped before the other members are destroyed, so a handler still running elsewhere fails its
  // lock.
  self_.reset();
}

bool RewardVideoOffer::IsAvailable() {
  AdsManager* ads = AdsManager::instance.Get();
  return ads && ads->IsAvailableRewardVideo();
}

bool RewardVideoOffer::Request(Outcome onRewarded, Outcome onNotRewarded) {
  // The weak token expires with its offer, so a destroyed owner cannot block later requests.
  if (pending_ || !pendingOffer_.expired()) return false;
  AdsManager* ads = AdsManager::instance.Get();
  if (!ads || !ads->IsAvailableRewardVideo()) return false;
  onRewarded_ = std::move(onRewarded);
  onNotRewarded_ = std::move(onNotRewarded);
  // Subscribing comes first because an event raised inside ShowRewardVideo would otherwise be
  // missed.
  Subscribe(*ads);
  ads->ShowRewardVideo(AdsManager::kMainGameScene);
  return true;
}

void RewardVideoOffer::Cancel() {
  // The video itself is not stopped; its ending just finds no handler of this offer.
  Unsubscribe();
  onRewarded_ = nullptr;
  onNotRewarded_ = nullptr;
}

void RewardVideoOffer::Subscribe(AdsManager& ads) {
  ads_ = eng::Handle<AdsManager>(&ads);
  pending_ = true;
  pendingOffer_ = self_;
  for (auto event : kNoReward) ads.*event += notRewarded_;
  ads.onRewardComplete += rewarded_;
}

void RewardVideoOffer::Unsubscribe() {
  if (!pending_) return;
  pending_ = false;
  pendingOffer_.reset();
  AdsManager* ads = ads_.Get();
  ads_ = nullptr;
  if (!ads) return;
  for (auto event : kNoReward) ads->*event -= notRewarded_;
  ads->onRewardComplete -= rewarded_;
}

void RewardVideoOffer::Settle(bool rewarded) {
  // A message that comes after the offer settled (a close after the reward) finds nothing pending.
  if (!pending_) return;
  // Clears the pending state before the outcome runs, so the outcome may itself make a new
  // request.
  Unsubscribe();
  // Moved to a local because the outcome may store new outcomes or destroy this offer; no member
  // is touched after the call.
  Outcome outcome = std::move(rewarded ? onRewarded_ : onNotRewarded_);
  onRewarded_ = nullptr;
  onNotRewarded_ = nullptr;
  if (outcome) outcome();
}

}  // namespace parlor
