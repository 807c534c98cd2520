#pragma once
#include <functional>
#include <memory>

#include "bridge/ads_manager.h"
#include "platform/base/handle.h"

namespace parlor {

// One owner's rewarded video: the mixing board's hint bubble and "Perfect+" button and the locked tool
// cards each hold one. A request subscribes to the ads manager's reward events, shows the video and is
// settled by the first of "watched to the end" (rewarded), "closed early", "failed to load" or "failed
// to play" (not rewarded); settling removes the subscriptions, and so does the offer's destruction, so
// a late message never reaches a destroyed owner. One video plays at a time: while any offer's request
// is pending, every further request is refused, so one watched video never pays two rewards.
class RewardVideoOffer {
 public:
  using Outcome = std::function<void()>;

  RewardVideoOffer();
  RewardVideoOffer(const RewardVideoOffer&) = delete;
  RewardVideoOffer& operator=(const RewardVideoOffer&) = delete;
  ~RewardVideoOffer();

  // Whether a rewarded video can be shown now (false without an ads manager).
  static bool IsAvailable();

  // Shows a rewarded video with the game's placement; true when it was asked for. Refused (false, and
  // nothing happens) while a request is pending or when no video is available.
  bool Request(Outcome onRewarded, Outcome onNotRewarded);
  bool Pending() const { return pending_; }
  // Forgets a pending request without calling either outcome.
  void Cancel();

 private:
  void Subscribe(AdsManager& ads);
  void Unsubscribe();
  void Settle(bool rewarded);

  // The handlers reach the offer through a token it drops when destroyed, so even a handler already
  // taken into a running event call does nothing once the offer is gone.
  std::shared_ptr<RewardVideoOffer*> self_;
  AdsManager::Event::Handler rewarded_;
  AdsManager::Event::Handler notRewarded_;
  // The offer whose request is pending, if any.
  static inline std::weak_ptr<RewardVideoOffer*> pendingOffer_;
  eng::Handle<AdsManager> ads_;
  bool pending_ = false;
  Outcome onRewarded_;
  Outcome onNotRewarded_;
};

}  // namespace parlor
