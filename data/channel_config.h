#pragma once
#include <string>

namespace eng {
class JsonFieldReader;
}

namespace parlor {

// One distribution channel's version record.
class ChannelConfig {
 public:
  std::string latestVersion = "1.0.0";
  std::string channelName = "default";
  std::string storeUrl;

  void Read(eng::JsonFieldReader& reader);
};

}  // namespace parlor
