/*
 * Looks a sprite up by name without adding a missing name.
 */
#include "platform/render/sprite_atlas.h"

namespace eng {

SpritePtr SpriteAtlas::GetSprite(const std::string& sprite) const {
  auto it = sprites_.find(sprite);
  return it == sprites_.end() ? nullptr : it->second;
}

}  // namespace eng
