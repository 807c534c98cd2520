#include "data/gp_localized_image.h"

#include "data/gp_localize_mgr.h"
#include "kit/fun.h"
#include "platform/content/prefab.h"
#include "platform/render/asset_refs.h"
#include "platform/scene/game_object.h"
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
  if (!picture) return;
  if (auto* rect = gameObject()->GetComponent<eng::RectTransform>())
    rect->SetSizeDelta({static_cast<float>(picture->Rect().w), static_cast<float>(picture->Rect().h)});
}

void GPLocalizedImage::RegisterPrefabType() {
  eng::Prefab::RegisterComponent("GPLocalizedImage",
                                 [](eng::GameObject& node, eng::JsonFieldReader& fields, eng::PrefabLinker&) {
                                   auto* localized = node.AddComponent<GPLocalizedImage>();
                                   auto sprite = [&](const char* name) -> eng::SpritePtr {
                                     std::string ref;
                                     fields.Read(name, ref);
                                     return ref.empty() ? nullptr : eng::AssetRefs::LoadSprite(ref);
                                   };
                                   localized->cnImg = sprite("cnImg");
                                   localized->enImg = sprite("enImg");
                                 });
}

}  // namespace parlor
