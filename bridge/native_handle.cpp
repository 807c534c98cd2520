#include "bridge/native_handle.h"

#include "bridge/native_host.h"

namespace parlor {

eng::JavaObject NativeHandle::Get() {
  if (generation_ != NativeHost::Generation()) {
    generation_ = NativeHost::Generation();
    object_ = lookup_(NativeHost::Bridge());
  }
  return object_;
}

eng::JavaValue NativeHandle::Call(std::string_view method, eng::JavaType result, const eng::JavaArgs& args) {
  const eng::JavaObject object = Get();
  if (!object) return eng::JavaValue::EmptyOf(result);
  return NativeHost::Bridge().Call(object, method, result, args);
}

eng::JavaValue NativeHandle::CallStatic(std::string_view method, eng::JavaType result, const eng::JavaArgs& args) {
  const eng::JavaObject javaClass = Get();
  if (!javaClass) return eng::JavaValue::EmptyOf(result);
  return NativeHost::Bridge().CallStatic(javaClass, method, result, args);
}

NativeHandle::Lookup NativeHandle::Class(const char* className) {
  return [className](eng::JavaBridge& bridge) { return bridge.FindClass(className); };
}

NativeHandle::Lookup NativeHandle::Instance(const char* className) {
  return [className](eng::JavaBridge& bridge) {
    const eng::JavaObject javaClass = bridge.FindClass(className);
    if (!javaClass) return eng::JavaObject{};
    const eng::JavaObject instance = bridge.CallStatic(javaClass, "instance", eng::JavaType::Object).AsObject();
    bridge.Release(javaClass);
    return instance;
  };
}

}  // namespace parlor
