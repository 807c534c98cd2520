#include "kit/res_mgr.h"

#include "kit/fun.h"
#include "platform/content/resources.h"

namespace parlor {

eng::SpritePtr ResMgr::LoadSprite(const std::string& spriteAtlasName, const std::string& spriteName) const {
  eng::SpritePtr sprite = eng::Resources::LoadAtlas(kAtlasFolder + spriteAtlasName)->GetSprite(spriteName);
  if (!sprite)
    Fun::LogWarning("LoadSprite: the atlas \"" + spriteAtlasName + "\" has no sprite \"" + spriteName + "\"");
  return sprite;
}

}  // namespace parlor
