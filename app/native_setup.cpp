#include "app/native_setup.h"

#include <memory>

#include "app/desktop/desktop_ads_manager.h"
#include "app/desktop/desktop_stand_ins.h"
#include "bridge/common_utils.h"
#include "bridge/native_host.h"
#include "kit/game_settings.h"
#include "kit/vibrate_mgr.h"
#include "platform/native/java_bridge_desktop.h"

namespace parlor {
namespace {

// Empty until the host is installed, and empty again when it is installed with "none".
std::optional<FakeAdsFill>& InstalledFill() {
  static std::optional<FakeAdsFill> fill;
  return fill;
}

std::optional<FakeAdsFill> FillOf(const std::string& mode) {
  if (mode == "fail") return FakeAdsFill::Fail;
  if (mode == "slow") return FakeAdsFill::Slow;
  if (mode == "late") return FakeAdsFill::LateStart;
  if (mode == "silent") return FakeAdsFill::Silent;
  if (mode == "none") return std::nullopt;
  return FakeAdsFill::Fill;
}

}  // namespace

std::optional<FakeAdsFill> DesktopAdsFill() { return InstalledFill(); }

void InstallDesktopNativeHost(const GameSettings& settings, const std::string& eventLogPath, const std::string& dataDir,
                              const std::string& adsMode, bool consentNeeded) {
  DesktopDeviceSettings device;
  device.versionName = PARLOR_VERSION_NAME;
  device.versionCode = PARLOR_VERSION_CODE;
  device.channelNames["CHANNEL_NAME"] = settings.channelName;
  device.albumFolder = dataDir + "/album";
  // An empty log path falls back to events.log inside the data folder.
  auto host = std::make_shared<eng::JavaBridgeDesktop>(eventLogPath.empty() ? dataDir + "/events.log" : eventLogPath,
                                                       NativeHost::Messages());
  DesktopStandIns::Register(*host, device);
  InstalledFill() = FillOf(adsMode);
  if (InstalledFill()) DesktopStandIns::RegisterAds(*host);
  DesktopAdsManager::SetConsentNeeded(consentNeeded);
  // Installed after its handlers are registered, so the host is complete once it becomes current.
  NativeHost::Install(host);
  VibrateMgr::SetPulseSink(&CommonUtils::Vibrator);
}

}  // namespace parlor
