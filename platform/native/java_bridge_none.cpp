/*
 * Keeps no state and ignores names and arguments: a lookup gives a default JavaObject, calls and
 * field reads give EmptyOf the requested type, and Release has nothing to free.
 */
#include "platform/native/java_bridge_none.h"

namespace eng {

JavaObject JavaBridgeNone::FindClass(std::string_view) { return {}; }

JavaValue JavaBridgeNone::CallStatic(JavaObject, std::string_view, JavaType result, const JavaArgs&) {
  return JavaValue::EmptyOf(result);
}

JavaValue JavaBridgeNone::Call(JavaObject, std::string_view, JavaType result, const JavaArgs&) {
  return JavaValue::EmptyOf(result);
}

JavaValue JavaBridgeNone::GetStaticField(JavaObject, std::string_view, JavaType type) {
  return JavaValue::EmptyOf(type);
}

void JavaBridgeNone::Release(JavaObject) {}

}  // namespace eng
