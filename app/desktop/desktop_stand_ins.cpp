#include "app/desktop/desktop_stand_ins.h"

#include <memory>

#include "app/desktop/desktop_ads_manager.h"
#include "app/desktop/desktop_analytics.h"
#include "app/desktop/desktop_common_utils.h"

namespace parlor {

void DesktopStandIns::Register(eng::JavaBridgeDesktop& host, const DesktopDeviceSettings& settings) {
  host.AddComponent(kAnalytics, DesktopAnalytics::Analytics(settings.distinctId));
  host.AddComponent(kThinkingManager, DesktopAnalytics::ThinkingManager(settings.distinctId));
  host.AddComponent(kCommonUtils, std::make_unique<DesktopCommonUtils>(settings, host.Router()));
  host.AddComponent(kAdjustStarter, DesktopAnalytics::AdjustStarter());
}

void DesktopStandIns::RegisterAds(eng::JavaBridgeDesktop& host) {
  host.AddComponent(kAdsManager, std::make_unique<DesktopAdsManager>());
}

std::vector<std::string> DesktopStandIns::TakeToasts(eng::JavaBridgeDesktop& host) {
  auto* utils = dynamic_cast<DesktopCommonUtils*>(host.Component(kCommonUtils));
  return utils ? utils->TakeToasts() : std::vector<std::string>{};
}

}  // namespace parlor
