#include "platform/scene/component_types.h"

#include <map>

namespace eng {
namespace {

std::map<std::string, ComponentTypes::Factory, std::less<>>& Factories() {
  // Built on first use, so registration during static initialisation elsewhere finds it ready.
  static std::map<std::string, ComponentTypes::Factory, std::less<>> factories;
  return factories;
}

std::map<std::string, std::vector<std::string>, std::less<>>& Fields() {
  static std::map<std::string, std::vector<std::string>, std::less<>> fields;
  return fields;
}

}  // namespace

void ComponentTypes::Register(const std::string& type, Factory factory) { Factories()[type] = std::move(factory); }

void ComponentTypes::Register(const std::string& type, Factory factory, std::vector<std::string> fields) {
  Register(type, std::move(factory));
  Fields()[type] = std::move(fields);
}

const std::map<std::string, std::vector<std::string>, std::less<>>& ComponentTypes::ListedFields() { return Fields(); }

const ComponentTypes::Factory* ComponentTypes::Find(const std::string& type) {
  auto found = Factories().find(type);
  return found == Factories().end() ? nullptr : &found->second;
}

}  // namespace eng
