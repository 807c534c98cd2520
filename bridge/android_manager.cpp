#include "bridge/android_manager.h"

#include "bridge/native_handle.h"

namespace parlor {

eng::JavaObject AndroidManager::ReadActivity(eng::JavaBridge& bridge) {
  const eng::JavaObject player = bridge.FindClass(eng::kHostPlayerClass);
  if (!player) return {};
  const eng::JavaObject activity =
      bridge.GetStaticField(player, eng::kHostActivityField, eng::JavaType::Object).AsObject();
  bridge.Release(player);
  return activity;
}

eng::JavaObject AndroidManager::GetCurrentlyActivity() {
  static NativeHandle currentlyActivity(&AndroidManager::ReadActivity);
  return currentlyActivity.Get();
}

eng::JavaObject AndroidManager::GetContext() {
  // The application context lives as long as the process, so one reference serves every call.
  static NativeHandle context([](eng::JavaBridge& bridge) {
    const eng::JavaObject activity = GetCurrentlyActivity();
    if (!activity) return eng::JavaObject{};
    return bridge.Call(activity, "getApplicationContext", eng::JavaType::Object).AsObject();
  });
  return context.Get();
}

}  // namespace parlor
