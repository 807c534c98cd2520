#pragma once
#include "platform/native/java_bridge.h"

namespace eng {

// No Android host: no class is found, so every call is a no-op answering false, 0 or the empty text.
class JavaBridgeNone : public JavaBridge {
 public:
  JavaObject FindClass(std::string_view className) override;
  JavaValue CallStatic(JavaObject javaClass, std::string_view method, JavaType result,
                       const JavaArgs& args = {}) override;
  JavaValue Call(JavaObject object, std::string_view method, JavaType result, const JavaArgs& args = {}) override;
  JavaValue GetStaticField(JavaObject javaClass, std::string_view field, JavaType type) override;
  void Release(JavaObject object) override;
};

}  // namespace eng
