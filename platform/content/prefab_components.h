#pragma once
#include <map>
#include <string>

#include "platform/content/prefab.h"
#include "platform/render/sprite.h"

namespace eng {

// The engine's components as prefab data can name them (the fields are listed in docs/prefabs.md).
class PrefabComponents {
 public:
  static void RegisterAll(std::map<std::string, Prefab::Factory>& factories);
  // "UI/card" is a picture; "SpriteAtlas/ToolIcon#YanYing" a sprite of an atlas (placeholder if absent).
  static SpritePtr LoadSpriteRef(const std::string& ref);
};

}  // namespace eng
