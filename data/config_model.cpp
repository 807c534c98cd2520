#include "data/config_model.h"

#include "platform/base/json_field_reader.h"

namespace parlor {

void ConfigModel::Read(eng::JsonFieldReader& reader) {
  reader.Read("showInter", showInter);
  reader.Read("showBanner", showBanner);
  reader.Read("showReward", showReward);
  reader.Read("showAntiAddiction", showAntiAddiction);
  reader.Read("interTimeInterval", interTimeInterval);
  reader.Read("bannerPos", bannerPos);
  reader.ReadRecords("channelConfigs", channelConfigs);
}

std::vector<std::string> ConfigModel::MendAdFields() {
  const ConfigModel defaults;
  std::vector<std::string> mended;
  if (interTimeInterval < 0) {
    mended.push_back("MainConfig.json: /interTimeInterval: " + std::to_string(interTimeInterval) +
                     " seconds is negative; the default " + std::to_string(defaults.interTimeInterval) + " applies");
    interTimeInterval = defaults.interTimeInterval;
  }
  // The edge is kept as written: only "bottom" exactly is the bottom, so a near miss is named, not mended.
  if (bannerPos != "bottom" && bannerPos != "top") {
    mended.push_back("MainConfig.json: /bannerPos: \"" + bannerPos +
                     "\" is neither \"bottom\" nor \"top\"; the banner shows at the top");
  }
  return mended;
}

}  // namespace parlor
