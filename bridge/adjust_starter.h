#pragma once
#include <string>

#include "platform/native/java_bridge.h"

namespace parlor {

// Starts the Adjust attribution package through the host's starter, which builds its configuration with
// the app token, the app secret and the environment; the deferred deep link Adjust hands back goes as a
// text message to the named receiver. Without the starter the call does nothing.
class AdjustStarter {
 public:
  static constexpr const char* kClassName = "com.paletteparlor.host.AdjustStarter";
  static constexpr const char* kSandbox = "sandbox";
  static eng::JavaObject Instance();
  static void Start(const std::string& appToken, const std::string& appSecret, const std::string& environment,
                    const std::string& receiverObject, const std::string& receiverMethod);
};

}  // namespace parlor
