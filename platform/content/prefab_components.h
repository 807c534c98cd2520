#pragma once
#include <string>

#include "platform/render/sprite.h"

namespace eng {

// The engine's components as prefab data can name them: each registers itself beside its class; this
// registers them all and lets them reach the packed resources (docs/prefabs.md lists the fields).
class PrefabComponents {
 public:
  static void RegisterAll();
  // "UI/card" is a picture; "SpriteAtlas/ToolIcon#YanYing" a sprite of an atlas (placeholder if absent).
  static SpritePtr LoadSpriteRef(const std::string& ref);
};

}  // namespace eng
