#pragma once
#include <string>

#include "platform/base/handle.h"
#include "platform/scene/component.h"
#include "platform/scene/routine.h"

namespace eng {
class GameObject;
class UiText;
}  // namespace eng

namespace parlor {

// How the pretend ad network answers loads on the desktop.
enum class FakeAdsFill {
  Fill,       // every ad loads after a short delay and can be shown
  Fail,       // every load fails
  Slow,       // loads take 10 s
  LateStart,  // start-up answers only after kLateStartSeconds, then every ad loads as with Fill
  Silent,     // the ad manager never answers, not even its start-up
};

// Pretend ads for runs without the Android host: banners at the top or bottom, an interstitial with its
// close button and a rewarded video with its count-down, drawn above every screen and taking the touches
// while shown. It speaks as the native ad manager does: its lifecycle messages ("INTERSTITIAL_OPEN",
// "REWARD_COMPLETE" ...) go through the native message router to the ads manager, so the game hears
// the same events it hears on the phone.
class FakeAds : public eng::Component {
 public:
  // The first pretend-ads object that started.
  static inline eng::Handle<FakeAds> instance;

  static constexpr float kShortLoadSeconds = 1;
  static constexpr float kSlowLoadSeconds = 10;
  static constexpr float kLateStartSeconds = 3;

  eng::Handle<eng::GameObject> TopBanner, BottomBanner, Interstitial, RewardVideo;
  eng::Handle<eng::UiText> rewardVideoCountTimeText;
  // The count-down while the video plays, and what replaces it once the video counts as watched.
  eng::Handle<eng::GameObject> rewardVideoWatching, rewardVideoDone;
  int rewardVideoTimeLength = 5;
  bool isCompleteWatchRewardVideo = false;
  // Set when the rewarded video was closed before its count-down ran out.
  bool isStop = false;

  FakeAdsFill fill = FakeAdsFill::Fill;

  // The pretend panels and their buttons.
  void ShowBanner(bool top);
  void HideBanner();
  void ShowInterstitial();
  void OnCloseInterstitial();
  void ShowRewardVideo();
  void OnClickCloseRewardVideo();

  // What the native ad manager does around the panels: start-up, loads and what is ready.
  void InitAds();
  // The splash ad answers once its load time has passed: "SPLASH_LOADED", or "SPLASH_FAILED" when loads fail.
  void LoadSplash();
  void LoadInterstitial();
  void LoadRewardVideo();
  bool HasInterstitial() const { return interstitialReady_; }
  bool HasRewardVideo() const { return rewardReady_; }

  // Lets prefabs name it ("FakeAds", with references to its panels and buttons).
  static void RegisterPrefabType();

 protected:
  void Start() override;

 private:
  enum class Kind { Interstitial, Reward, Banner };
  // Posts one lifecycle message to the ads manager, as the native side does.
  static void Send(const char* message);
  void Load(Kind kind, float delay);
  float LoadDelay() const;
  eng::Routine CountDown();

  bool interstitialReady_ = false, rewardReady_ = false;
  bool interstitialLoading_ = false, rewardLoading_ = false;
  // Counts banner requests, so a slow banner that was hidden before it loaded stays hidden.
  int bannerRequest_ = 0;
  eng::RoutineHandle countDown_;
};

}  // namespace parlor
