#pragma once
#include <string>

namespace parlor {

class JsonFieldReader;

// One distribution channel's version record.
class ChannelConfig {
 public:
  std::string latestVersion = "1.0.0";
  std::string channelName = "default";
  std::string storeUrl;

  void Read(JsonFieldReader& reader);
};

}  // namespace parlor
