#include "config/channel_config.h"

#include "config/json_field_reader.h"

namespace parlor {

void ChannelConfig::Read(JsonFieldReader& reader) {
  reader.Read("latestVersion", latestVersion);
  reader.Read("channelName", channelName);
  reader.Read("storeUrl", storeUrl);
}

}  // namespace parlor
