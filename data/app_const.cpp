#include "data/app_const.h"

#include "data/config_mgr.h"
#include "kit/environment.h"
#include "kit/fun.h"
#include "kit/game_root.h"
#include "kit/game_settings.h"

namespace parlor {

namespace {
std::function<std::string()>& VersionSource() {
  static std::function<std::string()> source;
  return source;
}
}  // namespace

std::string AppConst::CurVersion() { return VersionSource() ? VersionSource()() : std::string(); }
void AppConst::SetVersionSource(std::function<std::string()> source) { VersionSource() = std::move(source); }

std::string AppConst::CurChannel() { return GameSettings::Current().channelName; }

std::string AppConst::AssetServerUrl() {
  const Environment environment = Fun::CurrentEnvironment();
  return GameSettings::Current().assetServerBaseUrl + "/" + std::string(EnvironmentName(environment)) + "/" +
         CurChannel() + "/V" + CurVersion();
}

std::optional<std::string> AppConst::AssetCachePath(const std::string& loadName) {
  return ConfigMgr::Ins().CachePath(loadName);
}

}  // namespace parlor
