/*
 * Keeps an on/off state, shows or hides a graphic object to match, and tells listeners when the
 * state really changes.
 */
#include "platform/ui/toggle.h"

#include "platform/scene/component_types.h"
#include "platform/scene/game_object.h"

namespace eng {

void Toggle::SetIsOn(bool on, bool notify) {
  bool changed = on != isOn_;
  isOn_ = on;
  ShowGraphic();
  // State and graphic are already updated here, so a listener that reads the toggle sees the new
  // value.
  if (changed && notify) onValueChanged_.Invoke(on);
}

void Toggle::SetGraphic(GameObject* graphic) {
  graphic_ = Handle<GameObject>(graphic);
  ShowGraphic();
}

void Toggle::ShowGraphic() {
  if (GameObject* g = graphic_.Get()) g->SetActive(isOn_);
}

void Toggle::RegisterPrefabType() {
  ComponentTypes::Register("Toggle", [](GameObject& node, JsonFieldReader& fields, PrefabLinker& linker) {
    auto* toggle = node.AddComponent<Toggle>();
    bool isOn = false, interactable = true;
    fields.Read("isOn", isOn);
    fields.Read("interactable", interactable);
    // Loading raises no change event; the graphic takes this state when SetGraphic runs from the
    // link callback.
    toggle->SetIsOn(isOn, false);
    toggle->SetInteractable(interactable);
    linker.Reference(&node, fields, "graphic", [toggle](GameObject* g) { toggle->SetGraphic(g); });
  });
}

}  // namespace eng
