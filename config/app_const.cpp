/*
 * Builds the asset server's address and cache paths from the host's version name and the current
 * settings, read afresh on each call.
 */
#include "config/app_const.h"

#include "config/config_mgr.h"
#include "core/environment.h"
#include "core/fun.h"
#include "core/game_root.h"
#include "core/game_settings.h"
#include "sdk/common_utils.h"

namespace parlor {

std::string AppConst::CurVersion() { return CommonUtils::GetVerName(); }

std::string AppConst::CurChannel() { return GameSettings::Current().channelName; }

std::string AppConst::AssetServerUrl() {
  const Environment environment = Fun::CurrentEnvironment();
  // With base "b", environment "e", channel "default" and version "1.2.0" this gives
  // "b/e/default/V1.2.0".
  return GameSettings::Current().assetServerBaseUrl + "/" + std::string(EnvironmentName(environment)) + "/" +
         CurChannel() + "/V" + CurVersion();
}

std::optional<std::string> AppConst::AssetCachePath(const std::string& loadName) {
  return ConfigMgr::Ins().CachePath(loadName);
}

}  // namespace parlor
