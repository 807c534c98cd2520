#include "app/desktop/fake_ads.h"

#include "bridge/ads_manager.h"
#include "bridge/native_host.h"
#include "kit/timer_mgr.h"
#include "kit/util.h"
#include "platform/base/log.h"
#include "platform/content/prefab.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_text.h"

namespace parlor {
namespace {

void SetShown(const eng::Handle<eng::GameObject>& panel, bool shown) {
  if (eng::GameObject* object = panel.Get()) object->SetActive(shown);
}

bool Shown(const eng::Handle<eng::GameObject>& panel) {
  eng::GameObject* object = panel.Get();
  return object && object->ActiveSelf();
}

}  // namespace

void FakeAds::Start() {
  if (!instance) instance = eng::Handle<FakeAds>(this);
}

void FakeAds::Send(const char* message) {
  NativeHost::Messages()->Post(AdsManager::kReceiverName, "Callback", message);
}

float FakeAds::LoadDelay() const { return fill == FakeAdsFill::Slow ? kSlowLoadSeconds : kShortLoadSeconds; }

void FakeAds::InitAds() {
  if (fill == FakeAdsFill::Silent) return;
  auto started = [this] {
    Send("INIT_SUCCEED");
    LoadInterstitial();
    LoadRewardVideo();
  };
  if (fill == FakeAdsFill::LateStart) return TimerSchedule::Schedule(this, kLateStartSeconds, started);
  started();
}

void FakeAds::LoadSplash() {
  if (fill == FakeAdsFill::Silent) return;
  TimerSchedule::Schedule(this, LoadDelay(),
                          [this] { Send(fill == FakeAdsFill::Fail ? "SPLASH_FAILED" : "SPLASH_LOADED"); });
}

void FakeAds::LoadInterstitial() { Load(Kind::Interstitial, LoadDelay()); }
void FakeAds::LoadRewardVideo() { Load(Kind::Reward, LoadDelay()); }

void FakeAds::Load(Kind kind, float delay) {
  bool& loading = kind == Kind::Interstitial ? interstitialLoading_ : rewardLoading_;
  bool& ready = kind == Kind::Interstitial ? interstitialReady_ : rewardReady_;
  if (loading || ready || fill == FakeAdsFill::Silent) return;
  loading = true;
  Send(kind == Kind::Interstitial ? "INTERSTITIAL_REQUESTING" : "REWARD_REQUESTING");
  TimerSchedule::Schedule(this, delay, [this, kind, &loading, &ready] {
    loading = false;
    const bool interstitial = kind == Kind::Interstitial;
    if (fill == FakeAdsFill::Fail) {
      Send(interstitial ? "INTERSTITIAL_FAILED" : "REWARD_FAILED");
      return;
    }
    ready = true;
    Send(interstitial ? "INTERSTITIAL_LOADED" : "REWARD_LOADED");
  });
}

void FakeAds::ShowBanner(bool top) {
  const int request = ++bannerRequest_;
  auto show = [this, top, request] {
    if (request != bannerRequest_) return;
    if (fill == FakeAdsFill::Fail) {
      Send("BANNER_FAILED");
      return;
    }
    SetShown(top ? BottomBanner : TopBanner, false);
    SetShown(top ? TopBanner : BottomBanner, true);
    Send("BANNER_IMPRESSION");
  };
  if (fill == FakeAdsFill::Slow) TimerSchedule::Schedule(this, kSlowLoadSeconds, show);
  else show();
}

void FakeAds::HideBanner() {
  ++bannerRequest_;
  SetShown(TopBanner, false);
  SetShown(BottomBanner, false);
}

void FakeAds::ShowInterstitial() {
  if (!interstitialReady_ || Shown(Interstitial)) {
    eng::Log::Info("pretend ads: no interstitial ready to show");
    return;
  }
  interstitialReady_ = false;
  SetShown(Interstitial, true);
  Send("INTERSTITIAL_OPEN");
}

void FakeAds::OnCloseInterstitial() {
  if (!Shown(Interstitial)) return;
  SetShown(Interstitial, false);
  Send("INTERSTITIAL_CLOSE");
  // The next one arrives a random 0 to 9 whole seconds later.
  Load(Kind::Interstitial, fill == FakeAdsFill::Slow ? kSlowLoadSeconds : static_cast<float>(Util::Random(0, 10)));
}

void FakeAds::ShowRewardVideo() {
  if (Shown(RewardVideo)) return;
  if (!rewardReady_) {
    // Asked to play what has not loaded: the phone answers with a play error.
    Send("REWARD_PLAY_ERROR");
    return;
  }
  rewardReady_ = false;
  isStop = false;
  SetShown(RewardVideo, true);
  Send("REWARD_OPEN");
  countDown_ = StartRoutine(CountDown());
}

eng::Routine FakeAds::CountDown() {
  int remaining = rewardVideoTimeLength;
  isCompleteWatchRewardVideo = false;
  SetShown(rewardVideoWatching, true);
  SetShown(rewardVideoDone, false);
  while (remaining > 0) {
    if (eng::UiText* text = rewardVideoCountTimeText.Get()) text->SetText(std::to_string(remaining));
    remaining -= 1;
    co_await eng::WaitSeconds{1};
  }
  if (remaining == 0) {
    if (eng::UiText* text = rewardVideoCountTimeText.Get()) text->SetText("");
    isCompleteWatchRewardVideo = true;
    SetShown(rewardVideoWatching, false);
    SetShown(rewardVideoDone, true);
  }
}

void FakeAds::OnClickCloseRewardVideo() {
  if (!Shown(RewardVideo)) return;
  SetShown(RewardVideo, false);
  // An early close stops the count-down, so the next video counts from the start.
  StopRoutine(countDown_);
  countDown_ = {};
  isStop = !isCompleteWatchRewardVideo;
  Send(isCompleteWatchRewardVideo ? "REWARD_COMPLETE" : "REWARD_CLOSE");
  isCompleteWatchRewardVideo = false;
  Load(Kind::Reward, fill == FakeAdsFill::Slow ? kSlowLoadSeconds : static_cast<float>(Util::Random(0, 10)));
}

void FakeAds::RegisterPrefabType() {
  eng::Prefab::RegisterComponent(
      "FakeAds", [](eng::GameObject& node, eng::JsonFieldReader& fields, eng::PrefabLinker& linker) {
        auto* ads = node.AddComponent<FakeAds>();
        fields.Read("rewardVideoTimeLength", ads->rewardVideoTimeLength);
        auto later = [&](const char* field, std::function<void(eng::GameObject*)> bind) {
          linker.Reference(&node, fields, field, std::move(bind));
        };
        auto panel = [&](const char* field, eng::Handle<eng::GameObject>& target) {
          later(field, [&target](eng::GameObject* g) { target = g; });
        };
        panel("TopBanner", ads->TopBanner);
        panel("BottomBanner", ads->BottomBanner);
        panel("Interstitial", ads->Interstitial);
        panel("RewardVideo", ads->RewardVideo);
        panel("rewardVideoWatching", ads->rewardVideoWatching);
        panel("rewardVideoDone", ads->rewardVideoDone);
        later("rewardVideoCountTimeText",
              [ads](eng::GameObject* g) { ads->rewardVideoCountTimeText = g->GetComponent<eng::UiText>(); });
        auto onClick = [&](const char* field, std::function<void()> action) {
          later(field, [action](eng::GameObject* g) {
            if (auto* b = g->GetComponent<eng::Button>()) b->OnClickEvent().AddListener(action);
          });
        };
        onClick("interstitialCloseButton", [ads] { ads->OnCloseInterstitial(); });
        onClick("rewardVideoCloseButton", [ads] { ads->OnClickCloseRewardVideo(); });
        onClick("topBannerButton", [] { Send("BANNER_CLICK"); });
        onClick("bottomBannerButton", [] { Send("BANNER_CLICK"); });
        onClick("interstitialButton", [] { Send("INTERSTITIAL_CLICK"); });
      });
}

}  // namespace parlor
