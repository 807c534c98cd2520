#pragma once
#include "platform/render/sprite.h"
#include "platform/scene/component.h"

namespace parlor {

// Shows `cnImg` in the image control on the same object on a Chinese device (any language whose name
// holds "Chinese"), `enImg` elsewhere, at the picture's own size.
class GPLocalizedImage : public eng::Cloneable<GPLocalizedImage> {
 public:
  eng::SpritePtr cnImg;
  eng::SpritePtr enImg;

  // Lets prefabs name it: {"type": "GPLocalizedImage", "cnImg": "UI/title_cn", "enImg": "UI/title_en"}.
  static void RegisterPrefabType();

 protected:
  void Start() override;
};

}  // namespace parlor
