#include "config/gp_localized_image.h"

#include "config/gp_localize_mgr.h"
#include "core/fun.h"
#include "platform/scene/game_object.h"
#include "platform/content/prefab.h"
#include "platform/content/prefab_components.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"

namespace parlor {

void GPLocalizedImage::Start() {
  auto* image = gameObject()->GetComponent<eng::UiImage>();
  GPLocalizeMgr* texts = GPLocalizeMgr::Ins.Get();
  if (!image || !texts) {
    Fun::LogWarning("GPLocalizedImage on " + gameObject()->Path() + ": no image control or no localization manager");
    return;
  }
  const bool chinese = texts->systemLanguage().find("Chinese") != std::string::npos;
  const eng::SpritePtr& picture = chinese ? cnImg : enImg;
  image->SetSprite(picture);
  // A missing picture has no size to take, so the rectangle keeps the one it has.
  if (!picture) return;
  if (auto* rect = gameObject()->GetComponent<eng::RectTransform>())
    rect->SetSizeDelta({static_cast<float>(picture->Rect().w), static_cast<float>(picture->Rect().h)});
}

void GPLocalizedImage::RegisterPrefabType() {
  eng::Prefab::RegisterComponent("GPLocalizedImage", [](eng::GameObject& node, const eng::Prefab::Json& fields,
                                                        eng::PrefabLinker&) {
    auto* localized = node.AddComponent<GPLocalizedImage>();
    auto sprite = [&](const char* name) -> eng::SpritePtr {
      auto it = fields.find(name);
      return it != fields.end() && it->is_string() ? eng::PrefabComponents::LoadSpriteRef(it->get<std::string>()) : nullptr;
    };
    localized->cnImg = sprite("cnImg");
    localized->enImg = sprite("enImg");
  });
}

}  // namespace parlor
