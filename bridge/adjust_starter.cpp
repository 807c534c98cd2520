#include "bridge/adjust_starter.h"

#include "bridge/android_manager.h"
#include "bridge/native_handle.h"

namespace parlor {
namespace {

NativeHandle& Handle() {
  static NativeHandle instance(NativeHandle::Instance(AdjustStarter::kClassName));
  return instance;
}

}  // namespace

eng::JavaObject AdjustStarter::Instance() { return Handle().Get(); }

void AdjustStarter::Start(const std::string& appToken, const std::string& appSecret, const std::string& environment,
                          const std::string& receiverObject, const std::string& receiverMethod) {
  Handle().Call("start", eng::JavaType::Void,
                {AndroidManager::GetContext(), appToken, appSecret, environment, receiverObject, receiverMethod});
}

}  // namespace parlor
