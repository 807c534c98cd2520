#pragma once
#include <string>

#include "kit/ya_single_mono.h"
#include "platform/render/material.h"
#include "platform/render/sprite.h"

namespace parlor {

// Sprites from the sprite atlases packed with the game, and the paint surfaces' shared materials.
class ResMgr : public YaSingleMono<ResMgr> {
 public:
  static constexpr const char* kAtlasFolder = "SpriteAtlas/";

  // Templates: every paint surface makes its own copies of the first two.
  eng::Material spriteMask{eng::ShaderKind::MaskReveal, "SpriteMask"};
  eng::Material brushMat{eng::ShaderKind::Brush, "BrushMat"};
  eng::Material DefaultMat{eng::ShaderKind::Sprite, "DefaultMat"};

  // The sprite of that name in the atlas "SpriteAtlas/<spriteAtlasName>", loaded on every call; null
  // (and logged) when the atlas has no such sprite.
  eng::SpritePtr LoadSprite(const std::string& spriteAtlasName, const std::string& spriteName) const;
};

}  // namespace parlor
