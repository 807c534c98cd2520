#include "platform/ui/toggle.h"

#include "platform/scene/component_types.h"
#include "platform/scene/game_object.h"
#include "platform/scene/prefab_fields.h"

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

namespace {

// A toggle as prefab data describes it; graphic is the path to the node shown while it is on.
struct ToggleDef {
  bool isOn = false;
  bool interactable = true;
  std::string graphic;
};

const PrefabFields<ToggleDef>& ToggleFields() {
  using F = PrefabFields<ToggleDef>;
  static const F fields = {
      F::Member("isOn", &ToggleDef::isOn),
      F::Member("interactable", &ToggleDef::interactable),
      F::Member("graphic", &ToggleDef::graphic),
  };
  return fields;
}

}  // namespace

void Toggle::RegisterPrefabType() {
  ComponentTypes::Register(
      "Toggle",
      [](GameObject& node, JsonFieldReader& fields, PrefabLinker& linker) {
        auto* toggle = node.AddComponent<Toggle>();
        const ToggleDef def = ToggleFields().Read(fields);
        toggle->SetIsOn(def.isOn, false);
        toggle->SetInteractable(def.interactable);
        if (!def.graphic.empty()) linker.Later(&node, def.graphic, [toggle](GameObject* g) { toggle->SetGraphic(g); });
      },
      ToggleFields().Names());
}

}  // namespace eng
