#include "bridge/operation_registry.h"

#include <map>

namespace parlor {
namespace {

using Table = std::map<std::string, std::map<std::string, OperationRegistry::Operation, std::less<>>, std::less<>>;

Table& Operations() {
  static Table table;
  return table;
}

}  // namespace

void OperationRegistry::Register(std::string typeName, std::string operation, Operation function) {
  Operations()[std::move(typeName)][std::move(operation)] = std::move(function);
}

void OperationRegistry::Unregister(std::string_view typeName) {
  auto found = Operations().find(typeName);
  if (found != Operations().end()) Operations().erase(found);
}

OperationRegistry::Operation OperationRegistry::Find(std::string_view typeName, std::string_view operation) {
  auto type = Operations().find(typeName);
  if (type == Operations().end()) return {};
  auto found = type->second.find(operation);
  return found == type->second.end() ? Operation{} : found->second;
}

bool OperationRegistry::Invoke(std::string_view typeName, std::string_view operation, const Arguments& arguments) {
  Operation function = Find(typeName, operation);
  if (!function) return false;
  function(arguments);
  return true;
}

}  // namespace parlor
