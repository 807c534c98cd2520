#include "kit/base_ui.h"

#include "kit/ui_mgr.h"
#include "platform/content/resources.h"
#include "platform/scene/game_object.h"

namespace parlor {

void BaseUI::OnInit() { gameObject()->SetActive(false); }

void BaseUI::OnOpen(ArgTuplePtr) {
  // The screen opened last is drawn and touched above the others.
  gameObject()->SetAsLastSibling();
  gameObject()->SetActive(true);
}

void BaseUI::OnClose() {
  if (IsCache()) {
    gameObject()->SetActive(false);
  } else {
    if (UIMgr* ui = UIMgr::Ins.Get()) ui->MemoryListRemoveItem(this);
    gameObject()->Destroy();
  }
  // Whatever the closed screen alone was holding goes now.
  eng::Resources::UnloadUnused();
}

bool BaseUI::activeSelf() const { return gameObject()->ActiveSelf(); }

eng::Tween BaseUI::HoldTapsWhile(eng::Tween entry) {
  std::erase_if(entries_, [](const eng::Tween& slide) { return !slide.IsActive(); });
  if (entry.IsActive()) entries_.push_back(entry);
  return entry;
}

bool BaseUI::TakesTaps() const {
  for (const eng::Tween& slide : entries_)
    if (slide.IsActive()) return false;
  return true;
}

bool BaseUI::TakesTaps(const eng::GameObject* control) {
  for (const eng::GameObject* node = control; node; node = node->Parent())
    for (const BaseUI* screen : node->GetComponents<BaseUI>())
      if (!screen->TakesTaps()) return false;
  return true;
}

}  // namespace parlor
