#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/base/json.h"

namespace eng {

class GameObject;

// Ties a component's reference fields to other nodes once the whole tree exists. Paths are relative to
// the node that holds the component: "Icon/Lock" goes down, ".." up, "." is the node itself.
class PrefabLinker {
 public:
  void Later(GameObject* from, std::string path, std::function<void(GameObject*)> bind);
  // Runs every binding; a path that leads nowhere is an error naming the source, node and path.
  void Resolve(const std::string& source, std::vector<std::string>& errors);
  static GameObject* Walk(GameObject* from, const std::string& path);

 private:
  struct Pending {
    GameObject* from;
    std::string path;
    std::function<void(GameObject*)> bind;
  };
  std::vector<Pending> pending_;
};

// Scene data as JSON node trees (docs/prefabs.md): name, active, transform, components with their own
// fields, children. Scenes are prefabs too. Components are made by type name through registered factories;
// the game registers its own components beside the engine's.
class Prefab {
 public:
  using Json = eng::Json;
  using Factory = std::function<void(GameObject& node, const Json& fields, PrefabLinker& linker)>;

  static void RegisterComponent(const std::string& type, Factory factory);
  static bool HasComponentType(const std::string& type);

  // Builds "<path>.prefab.json" from the resources under `parent`. Never null: a missing or broken prefab
  // logs an error naming it and gives a visible placeholder object.
  static GameObject* Instantiate(const std::string& path, GameObject* parent = nullptr);
  // Builds one tree; every fault is collected in `errors` (naming `source`); unknown components are skipped.
  static GameObject* Build(const Json& node, GameObject* parent, const std::string& source, std::vector<std::string>& errors);
};

}  // namespace eng
