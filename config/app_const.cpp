#include "config/app_const.h"

#include "config/config_mgr.h"
#include "core/environment.h"
#include "core/game_root.h"
#include "core/game_settings.h"
#include "sdk/common_utils.h"

namespace parlor {

std::string AppConst::CurVersion() { return CommonUtils::GetVerName(); }

std::string AppConst::AssetServerUrl() {
  const GameRoot* root = GameRoot::Ins.Get();
  const Environment environment = root ? root->environment : GameSettings::Current().environment;
  return GameSettings::Current().assetServerBaseUrl + "/" + std::string(EnvironmentName(environment)) + "/" +
         CurChannel + "/V" + CurVersion();
}

std::optional<std::string> AppConst::AssetCachePath(const std::string& loadName) {
  return ConfigMgr::Ins().CachePath(loadName);
}

}  // namespace parlor
