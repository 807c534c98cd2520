#pragma once
#include <string>
#include <vector>

#include "app/desktop/desktop_device_settings.h"
#include "platform/native/java_bridge_desktop.h"

namespace parlor {

// The publisher's native classes as the desktop host serves them: the analytics managers and the device
// utilities, each a stand-in written in C++ (docs/native-hosts.md tells what each answers).
class DesktopStandIns {
 public:
  static constexpr const char* kAnalytics = "com.vostra.analytics.Analytics";
  static constexpr const char* kThinkingManager = "com.vostra.analytics.thinking.ThinkingManager";
  static constexpr const char* kCommonUtils = "com.vostra.tools.CommonUtils";
  static constexpr const char* kAdsManager = "com.vostra.ads.AdsManager";
  static constexpr const char* kAdjustStarter = "com.paletteparlor.host.AdjustStarter";

  // Adds the stand-ins to `host` under the publisher's class names.
  static void Register(eng::JavaBridgeDesktop& host, const DesktopDeviceSettings& settings);
  // Adds the ad manager, whose requests go to the pretend ads of the scene (left out, the game has no
  // native ad manager).
  static void RegisterAds(eng::JavaBridgeDesktop& host);
  // The toasts the device utilities were asked to show since the last call, oldest first (the tips
  // layer shows them); none when `host` has no device utilities.
  static std::vector<std::string> TakeToasts(eng::JavaBridgeDesktop& host);
};

}  // namespace parlor
