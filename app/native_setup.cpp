#include "app/native_setup.h"

#include <memory>

#include "core/game_settings.h"
#include "core/vibrate_mgr.h"
#include "platform/native/desktop_host_settings.h"
#include "platform/native/java_bridge_desktop.h"
#include "sdk/analytics.h"
#include "sdk/common_utils.h"
#include "sdk/native_host.h"

namespace parlor {

void InstallDesktopNativeHost(const GameSettings& settings, const std::string& eventLogPath,
                              const std::string& dataDir) {
  eng::DesktopHostSettings host;
  host.eventLogPath = eventLogPath.empty() ? dataDir + "/events.log" : eventLogPath;
  host.versionName = PARLOR_VERSION_NAME;
  host.versionCode = PARLOR_VERSION_CODE;
  host.channelNames["CHANNEL_NAME"] = settings.channelName;
  host.albumFolder = dataDir + "/album";
  NativeHost::Install(std::make_shared<eng::JavaBridgeDesktop>(host, NativeHost::Messages()));
  Analytics::RegisterNamedOperations();
  VibrateMgr::SetPulseSink(&CommonUtils::Vibrator);
}

}  // namespace parlor
