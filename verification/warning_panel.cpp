#include "verification/warning_panel.h"

#include "bridge/sa_util.h"
#include "kit/scene_extension.h"
#include "platform/scene/component_types.h"
#include "platform/scene/game_object.h"

namespace parlor {

void WarningPanel::ShowPanel() { SAUtil::WindowMove(allWinParent.Get(), 2560, 0.5f); }

void WarningPanel::HidePanel() {
  // The callback holds a handle, not this, so if the panel is already gone when it runs, Get gives
  // null and nothing is destroyed twice.
  eng::Handle<eng::GameObject> panel(gameObject());
  SAUtil::HideWindowMove(allWinParent.Get(), -2560, 0.3f, [panel] {
    if (eng::GameObject* o = panel.Get()) {
      o->SetActive(false);
      o->Destroy();
    }
  });
}

void WarningPanel::RegisterPrefabType() {
  eng::ComponentTypes::Register(
      "WarningPanel", [](eng::GameObject& node, eng::JsonFieldReader& fields, eng::PrefabLinker& linker) {
        auto* panel = node.AddComponent<WarningPanel>();
        eng::Handle<WarningPanel> self(panel);
        linker.Reference(&node, fields, "allWinParent",
                         [panel](eng::GameObject* o) { panel->allWinParent = eng::Handle<eng::GameObject>(o); });
        for (const char* name : {"closeButton", "confirmButton"})
          linker.Reference(&node, fields, name, [self](eng::GameObject* o) {
            SceneExtension::BindEvent(o, [self] {
              if (WarningPanel* p = self.Get()) p->HidePanel();
            });
          });
      });
}

}  // namespace parlor
