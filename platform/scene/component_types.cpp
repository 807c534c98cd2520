/*
 * Maps component type names to factories; Register fills the map and Find searches it.
 */
#include "platform/scene/component_types.h"

#include <map>

namespace eng {
namespace {

std::map<std::string, ComponentTypes::Factory, std::less<>>& Factories() {
  // Built on first use, so registration during static initialisation elsewhere finds it ready.
  static std::map<std::string, ComponentTypes::Factory, std::less<>> factories;
  return factories;
}

}  // namespace

void ComponentTypes::Register(const std::string& type, Factory factory) { Factories()[type] = std::move(factory); }

const ComponentTypes::Factory* ComponentTypes::Find(const std::string& type) {
  auto found = Factories().find(type);
  return found == Factories().end() ? nullptr : &found->second;
}

}  // namespace eng
