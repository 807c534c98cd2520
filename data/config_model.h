#pragma once
#include <string>
#include <vector>

#include "data/channel_config.h"

namespace eng {
class JsonFieldReader;
}

namespace parlor {

// The main configuration, "MainConfig.json": which ads are on and where the banner goes.
class ConfigModel {
 public:
  int showInter = 1;
  int showBanner = 1;
  int showReward = 1;
  int showAntiAddiction = 1;
  int interTimeInterval = 30;
  std::string bannerPos = "bottom";
  std::vector<ChannelConfig> channelConfigs;

  // The members Read looks for; a download holding none of them is no main configuration.
  static constexpr const char* kMembers[] = {"showInter",         "showBanner", "showReward",    "showAntiAddiction",
                                             "interTimeInterval", "bannerPos",  "channelConfigs"};

  void Read(eng::JsonFieldReader& reader);
  // Puts a negative interval back to its default and names a banner edge other than "bottom" or "top"
  // (kept: it means the top); one line each.
  std::vector<std::string> MendAdFields();
};

}  // namespace parlor
