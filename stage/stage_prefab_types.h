#pragma once

namespace parlor {

// The stage's components that scene and tool prefabs name by type.
class StagePrefabTypes {
 public:
  static void RegisterAll();
};

}  // namespace parlor
