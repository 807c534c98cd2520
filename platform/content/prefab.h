#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/base/json.h"
#include "platform/scene/component_types.h"
#include "platform/scene/prefab_linker.h"

namespace eng {

class GameObject;

// Scene data as JSON node trees (docs/prefabs.md): name, active, transform, components with their own
// fields, children. Scenes are prefabs too. Components are made by type name (ComponentTypes); every
// component, the engine's and the game's, registers itself and reads its own fields.
class Prefab {
 public:
  using Json = eng::Json;
  using Factory = ComponentTypes::Factory;

  static void RegisterComponent(const std::string& type, Factory factory);
  static bool HasComponentType(const std::string& type);

  // Builds "<path>.prefab.json" from the resources under `parent`. Never null: a missing or broken prefab
  // logs an error naming it and gives a visible placeholder object.
  static GameObject* Instantiate(const std::string& path, GameObject* parent = nullptr);
  // Builds one tree; every fault is collected in `errors` (naming `source`); unknown components are skipped.
  static GameObject* Build(const Json& node, GameObject* parent, const std::string& source,
                           std::vector<std::string>& errors);
};

}  // namespace eng
