#pragma once
#include "platform/native/java_bridge.h"

namespace parlor {

// The host activity, read once from the host's player class, and the application context it gives.
class AndroidManager {
 public:
  static eng::JavaObject GetCurrentlyActivity();
  static eng::JavaObject GetContext();
  // Reads the activity from the player class; null when the host has none.
  static eng::JavaObject ReadActivity(eng::JavaBridge& bridge);
};

}  // namespace parlor
