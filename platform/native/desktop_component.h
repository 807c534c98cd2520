#pragma once
#include <cstddef>
#include <optional>
#include <string_view>

#include "platform/native/java_bridge.h"

namespace eng {

// One call that reaches a stand-in component of the desktop host.
struct DesktopCall {
  std::string_view method;
  const JavaArgs& args;
  JavaType result;
  // False for a static method of the class, true for a method of its one instance.
  bool onInstance;
};

// A stand-in, written in C++, for one of the native components an Android host carries.
class DesktopComponent {
 public:
  virtual ~DesktopComponent() = default;
  // Whether the class hands out one instance through its static method "instance".
  virtual bool HasInstance() const { return false; }
  // Whether the host appends the calls this component answers to the events log.
  virtual bool RecordsCalls() const { return true; }
  // Whether an argument is a key the events log must not keep in clear.
  virtual bool IsSecret(std::string_view method, std::size_t argument) const {
    (void)method;
    (void)argument;
    return false;
  }
  // The answer to a call, or nothing when the component has no such method.
  virtual std::optional<JavaValue> Invoke(const DesktopCall& call) = 0;
};

}  // namespace eng
