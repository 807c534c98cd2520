#pragma once
#include <string>
#include <typeinfo>

namespace parlor {

// Readable class names for log lines ("parlor::SettingUI" rather than the compiler's mangled name).
class TypeName {
 public:
  static std::string Full(const std::type_info& type);
  // Without its namespaces: "Button" for eng::Button.
  static std::string Short(const std::type_info& type);
};

}  // namespace parlor
