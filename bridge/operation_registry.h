#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "bridge/property_map.h"

namespace parlor {

// Operations that one part of the game offers under a type name and another calls by name at run time,
// so the caller needs no build-time tie to the part that serves them. Main thread only.
class OperationRegistry {
 public:
  // An argument: a text, a property map, or nothing (an absent map).
  using Argument = std::variant<std::monostate, std::string, PropertyMap>;
  using Arguments = std::vector<Argument>;
  using Operation = std::function<void(const Arguments&)>;

  static void Register(std::string typeName, std::string operation, Operation function);
  // Removes every operation of the type.
  static void Unregister(std::string_view typeName);
  // The operation, or an empty function when nothing is registered under the names.
  static Operation Find(std::string_view typeName, std::string_view operation);
  // Calls the operation when it is registered; returns whether it was.
  static bool Invoke(std::string_view typeName, std::string_view operation, const Arguments& arguments);
};

}  // namespace parlor
