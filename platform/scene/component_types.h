#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/base/json_field_reader.h"
#include "platform/scene/prefab_linker.h"

namespace eng {

class GameObject;

// The components prefab data can name, by type name. Each component registers itself beside its class
// (a static RegisterPrefabType that adds the component and reads its own fields), the engine's and the
// game's alike; docs/prefabs.md lists the fields.
class ComponentTypes {
 public:
  // Adds the component to `node` and reads its fields; a bad field is a fault on the reader.
  using Factory = std::function<void(GameObject& node, JsonFieldReader& fields, PrefabLinker& linker)>;

  static void Register(const std::string& type, Factory factory);
  // The same, naming the fields the factory reads (the engine's components do).
  static void Register(const std::string& type, Factory factory, std::vector<std::string> fields);
  // The field names of every type registered with them, by type.
  static const std::map<std::string, std::vector<std::string>, std::less<>>& ListedFields();
  // The factory of `type`, or null.
  static const Factory* Find(const std::string& type);
};

}  // namespace eng
