#include "config/config_model.h"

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

}  // namespace parlor
