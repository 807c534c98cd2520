#pragma once
#include <functional>
#include <optional>

#include "kit/singleton.h"

namespace parlor {

// When the game shows interstitials and banners, and the game's reactions to ad events. It starts
// analytics and the ads bridge when the game scene comes up and records the start-up user properties.
// Rewarded videos are offered by the screens themselves (RewardVideoOffer).
class AdMgr : public Singleton<AdMgr> {
 public:
  // When the last interstitial closed, in seconds of game time; empty until one has closed, so the
  // first check after start always passes the interval.
  std::optional<double> PreInterTime;

  // Starts analytics and ads; records "in_date" (first start only), "app_version" and "loading_days".
  void InitAds();
  // Subscribes the game's reactions to the ads manager's events (once, before InitAds).
  void InitAdsCallback();

  // Whether the rules allow an interstitial at the start of the current step.
  bool CheckShowInterConfig();
  // Shows the banner at the configured edge, when the configuration turns banners on.
  void ShowBanner();
  static void HideBanner();
  // Shows an interstitial when one is ready; true when it was shown.
  static bool ShowInterstitial();
  // The start of a makeup step: an interstitial when the rules allow one and one is ready. True when
  // one was shown; the step goes on either way.
  bool OnMakeupStepStart();

  // The clock PreInterTime is measured on (tests set their own); game time by default.
  void SetClock(std::function<double()> clock) { clock_ = std::move(clock); }

 private:
  friend class Singleton<AdMgr>;
  AdMgr();
  double Now() const { return clock_(); }
  void OnInterstitialClose();

  std::function<double()> clock_;
};

}  // namespace parlor
