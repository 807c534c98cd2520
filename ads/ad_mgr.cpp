#include "ads/ad_mgr.h"

#include "ads/event_catalogue.h"
#include "ads/tga_event.h"
#include "config/user_data_model.h"
#include "core/game_settings.h"
#include "core/util.h"
#include "platform/services/local_clock.h"
#include "platform/services/pref_store.h"
#include "sdk/analytics.h"
#include "sdk/common_utils.h"
#include "sdk/pelora_analytics.h"

namespace parlor {

void AdMgr::InitAds() {
  const GameSettings& settings = GameSettings::Current();
  PeloraAnalytics::InitPeloraAnalytics(settings.analyticsProjectName, settings.analyticsAppKey,
                                       settings.analyticsServerUrl);
  Analytics::InitShuShuSDK(settings.analyticsAppKey);
  // The ads bridge starts here once it is part of the game.
  auto& prefs = eng::PrefStore::Main();
  if (!prefs.HasKey("FirstEnter")) {
    TGAEvent::TrackUserUpdateProperty(EventCatalogue::kInDate, Util::DateTimeFormat(eng::LocalClock::Now()));
    prefs.SetString("FirstEnter", "true");
    prefs.Save();
  }
  TGAEvent::TrackUserUpdateProperty(EventCatalogue::kAppVersion, CommonUtils::GetVerName());
  UserDataModel::Ins().UpdateAllLoginDates();
  TGAEvent::TrackUserUpdateProperty(EventCatalogue::kLoadingDays, static_cast<int>(UserDataModel::Ins().GetAllLoginDates().size()));
}

}  // namespace parlor
