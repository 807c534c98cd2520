#include "data/channel_config.h"

#include "platform/base/json_field_reader.h"

namespace parlor {

void ChannelConfig::Read(eng::JsonFieldReader& reader) {
  reader.Read("latestVersion", latestVersion);
  reader.Read("channelName", channelName);
  reader.Read("storeUrl", storeUrl);
}

}  // namespace parlor
