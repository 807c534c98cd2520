#include "config/config_model.h"

#include "config/json_field_reader.h"

namespace parlor {

void ConfigModel::Read(JsonFieldReader& reader) {
  reader.Read("showInter", showInter);
  reader.Read("showBanner", showBanner);
  reader.Read("showReward", showReward);
  reader.Read("showAntiAddiction", showAntiAddiction);
  reader.Read("interTimeInterval", interTimeInterval);
  reader.Read("bannerPos", bannerPos);
  reader.ReadRecords("channelConfigs", channelConfigs);
}

}  // namespace parlor
