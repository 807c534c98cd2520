#include "ads/ad_mgr.h"

#include <algorithm>

#include "ads/da_dian_event_mgr.h"
#include "ads/event_catalogue.h"
#include "ads/tga_event.h"
#include "bridge/ads_manager.h"
#include "bridge/analytics.h"
#include "bridge/common_utils.h"
#include "bridge/pelora_analytics.h"
#include "data/config_mgr.h"
#include "kit/fun.h"
#include "kit/game_settings.h"
#include "kit/util.h"
#include "platform/scene/game_time.h"
#include "platform/services/local_clock.h"
#include "play/progress.h"

namespace parlor {
namespace {

// A reaction that only writes its debug line.
AdsManager::Event::Handler DebugLog(const char* line) {
  // Only the pointer is captured, so the text must outlive the subscription. The string literals
  // passed below do.
  return [line] { Fun::Log(line); };
}

}  // namespace

AdMgr::AdMgr() : clock_([] { return eng::Time::Now(); }) {}

void AdMgr::InitAds() {
  const GameSettings& settings = GameSettings::Current();
  PeloraAnalytics::InitPeloraAnalytics(settings.analyticsProjectName, settings.analyticsAppKey,
                                       settings.analyticsServerUrl);
  Analytics::InitShuShuSDK(settings.analyticsAppKey);
  // The start-up scene may have started the ads bridge already; it lives on into the game.
  AdsManager* ads = AdsManager::instance.Get();
  if (ads && !ads->InitRequested()) ads->Init();
  if (!Progress::Main().HasEnteredBefore()) {
    TGAEvent::TrackUserUpdateProperty(EventCatalogue::kInDate, Util::DateTimeFormat(eng::LocalClock::Now()));
    Progress::Main().MarkEntered();
  }
  TGAEvent::TrackUserUpdateProperty(EventCatalogue::kAppVersion, CommonUtils::GetVerName());
  Progress::Main().UpdateAllLoginDates();
  TGAEvent::TrackUserUpdateProperty(EventCatalogue::kLoadingDays,
                                    static_cast<int>(Progress::Main().GetAllLoginDates().size()));
}

void AdMgr::InitAdsCallback() {
  AdsManager* ads = AdsManager::instance.Get();
  if (!ads) {
    Fun::LogWarning("AdMgr: no ads manager in the scene; the game hears no ad events");
    return;
  }
  ads->onBannerLoadedFailed += DebugLog("Banner加载失败");
  ads->onBannerImpression += DebugLog("banner展示成功");
  ads->onBannerClick += DebugLog("Banner点击");
  ads->onInterstitialOpen += DebugLog("Interstitial 打开");
  ads->onInterstitialLoaded += DebugLog("Interstitial载入成功");
  // Each += adds another handler, so subscribing twice would count every close and reward twice.
  ads->onInterstitialClose += [this] { OnInterstitialClose(); };
  ads->onRewardOpen += DebugLog("onRewardOpen");
  ads->onRewardLoaded += DebugLog("onRewardLoaded");
  // Counts the video whichever RewardVideoOffer asked for it; paying the reward is left to that
  // offer's own handler.
  ads->onRewardComplete += [] {
    Fun::Log("onRewardComplete");
    DaDianEventMgr::LogRewardVideoCallback();
  };
  ads->onInitAdsSucceed += DebugLog("onInitAdsSucceed");
}

void AdMgr::OnInterstitialClose() {
  Fun::Log("onInterstitialClose!!!");
  DaDianEventMgr::LogShowInterCallback();
  PreInterTime = Now();
}

bool AdMgr::CheckShowInterConfig() {
  const ConfigMgr& config = ConfigMgr::Ins();
  if (!config.configModel || config.configModel->showInter == 0) return false;
  if (PreInterTime && Now() - *PreInterTime < config.configModel->interTimeInterval) return false;
  const LevelConfigData* level = config.LevelRecord(Progress::Main().CurLevelIndex());
  if (!level) return false;
  const std::vector<int>& steps = level->InterAdPos;
  return std::find(steps.begin(), steps.end(), DaDianEventMgr::CurStepIndex()) != steps.end();
}

void AdMgr::ShowBanner() {
  const auto& model = ConfigMgr::Ins().configModel;
  AdsManager* ads = AdsManager::instance.Get();
  if (!ads || !model || model->showBanner <= 0) return;
  // Only the exact text "bottom" passes false; any other position passes true.
  ads->ShowBanner(model->bannerPos != "bottom");
}

void AdMgr::HideBanner() {
  if (AdsManager* ads = AdsManager::instance.Get()) ads->HideBanenr();
}

bool AdMgr::ShowInterstitial() {
  AdsManager* ads = AdsManager::instance.Get();
  if (!ads || !ads->IsAvailableInterstitial()) return false;
  ads->ShowInterstitial(AdsManager::kMainGameScene);
  // Logged on request, while "ad_show" waits for the close event, so the two counts can differ.
  DaDianEventMgr::LogShouldShowInter();
  return true;
}

// The rules come first, so a refused step never asks for an ad.
bool AdMgr::OnMakeupStepStart() { return CheckShowInterConfig() && ShowInterstitial(); }

}  // namespace parlor
