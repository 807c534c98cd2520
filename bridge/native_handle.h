#pragma once
#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/native/java_bridge.h"

namespace parlor {

// A native class or object looked up on first use and kept for as long as the same host is installed.
class NativeHandle {
 public:
  using Lookup = std::function<eng::JavaObject(eng::JavaBridge&)>;
  explicit NativeHandle(Lookup lookup) : lookup_(std::move(lookup)) {}

  eng::JavaObject Get();
  // One call on the object (or a static call on the class); nothing happens when it is absent.
  eng::JavaValue Call(std::string_view method, eng::JavaType result, const eng::JavaArgs& args = {});
  eng::JavaValue CallStatic(std::string_view method, eng::JavaType result, const eng::JavaArgs& args = {});

  // The class by name; for a component with an "instance", that one object.
  static Lookup Class(const char* className);
  static Lookup Instance(const char* className);

 private:
  Lookup lookup_;
  std::uint64_t generation_ = 0;
  eng::JavaObject object_;
};

}  // namespace parlor
