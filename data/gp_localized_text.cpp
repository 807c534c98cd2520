#include "data/gp_localized_text.h"

#include "data/gp_localize_mgr.h"
#include "kit/fun.h"
#include "platform/content/prefab.h"
#include "platform/scene/game_object.h"
#include "platform/ui/ui_text.h"

namespace parlor {

void GPLocalizedText::Start() {
  auto* text = gameObject()->GetComponent<eng::UiText>();
  GPLocalizeMgr* texts = GPLocalizeMgr::Ins.Get();
  if (!text || !texts) {
    Fun::LogWarning("GPLocalizedText on " + gameObject()->Path() + ": no text control or no text table");
    return;
  }
  text->SetFont(texts->CurFont());
  if (texts->GetIsReady()) text->SetText(texts->GetLocalizedValue(key));
}

void GPLocalizedText::RegisterPrefabType() {
  eng::Prefab::RegisterComponent("GPLocalizedText",
                                 [](eng::GameObject& node, eng::JsonFieldReader& fields, eng::PrefabLinker&) {
                                   fields.Read("key", node.AddComponent<GPLocalizedText>()->key);
                                 });
}

}  // namespace parlor
