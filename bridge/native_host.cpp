#include "bridge/native_host.h"

#include "bridge/analytics.h"
#include "platform/native/java_bridge_none.h"

namespace parlor {
namespace {

struct HostState {
  std::shared_ptr<eng::JavaBridge> bridge = std::make_shared<eng::JavaBridgeNone>();
  std::uint64_t generation = 1;
  std::shared_ptr<eng::NativeMessageRouter> router = std::make_shared<eng::NativeMessageRouter>();
};

HostState& State() {
  static HostState state;
  return state;
}

}  // namespace

void NativeHost::Install(std::shared_ptr<eng::JavaBridge> bridge) {
  HostState& s = State();
  s.bridge = bridge ? std::move(bridge) : std::make_shared<eng::JavaBridgeNone>();
  ++s.generation;
  // Whatever the host, the tracking calls that are looked up by name reach it.
  Analytics::RegisterNamedOperations();
}

void NativeHost::Uninstall() { Install(nullptr); }

eng::JavaBridge& NativeHost::Bridge() { return *State().bridge; }

std::uint64_t NativeHost::Generation() { return State().generation; }

const std::shared_ptr<eng::NativeMessageRouter>& NativeHost::Messages() { return State().router; }

}  // namespace parlor
