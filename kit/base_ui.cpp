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

}  // namespace parlor
