/*
 * Keeps scene builders by name in one process-wide map that registration, lookup and listing
 * share.
 */
#include "app/scene_registry.h"

namespace parlor {

std::map<std::string, SceneRegistry::Builder>& SceneRegistry::Scenes() {
  // Created on first use, so registering works even during static initialisation.
  static std::map<std::string, Builder> scenes;
  return scenes;
}

// An existing name has its builder replaced.
void SceneRegistry::Register(const std::string& name, Builder builder) { Scenes()[name] = std::move(builder); }

const SceneRegistry::Builder* SceneRegistry::Find(const std::string& name) {
  auto it = Scenes().find(name);
  return it == Scenes().end() ? nullptr : &it->second;
}

std::vector<std::string> SceneRegistry::Names() {
  std::vector<std::string> names;
  for (const auto& [name, builder] : Scenes()) names.push_back(name);
  return names;
}

}  // namespace parlor
