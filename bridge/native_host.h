#pragma once
#include <cstdint>
#include <memory>

#include "platform/native/java_bridge.h"
#include "platform/native/native_message_router.h"

namespace parlor {

// The native host the bridge classes talk to, and the router through which native messages reach the
// game's receivers. Until a host is installed the bridge has no host at all: every call is a no-op.
class NativeHost {
 public:
  // Installs the host for the rest of the process (tests install one per case) and offers the
  // operations other parts call by name (Analytics::RegisterNamedOperations).
  static void Install(std::shared_ptr<eng::JavaBridge> bridge);
  static void Uninstall();
  static eng::JavaBridge& Bridge();
  // Grows with every install, so the bridge classes look their handles up again on a new host.
  static std::uint64_t Generation();
  // The one router of the process; the engine loop drains it once a frame.
  static const std::shared_ptr<eng::NativeMessageRouter>& Messages();
};

}  // namespace parlor
