#include "platform/ui/button.h"

#include "platform/scene/component_types.h"
#include "platform/scene/game_object.h"
#include "platform/scene/prefab_fields.h"
#include "platform/ui/ui_graphic.h"

namespace eng {

namespace {

// A button as prefab data describes it; targetGraphic is the path to the node whose graphic it tints.
struct ButtonDef {
  bool interactable = true;
  std::string targetGraphic;
};

const PrefabFields<ButtonDef>& ButtonFields() {
  using F = PrefabFields<ButtonDef>;
  static const F fields = {
      F::Member("interactable", &ButtonDef::interactable),
      F::Member("targetGraphic", &ButtonDef::targetGraphic),
  };
  return fields;
}

}  // namespace

void Button::RegisterPrefabType() {
  ComponentTypes::Register(
      "Button",
      [](GameObject& node, JsonFieldReader& fields, PrefabLinker& linker) {
        auto* button = node.AddComponent<Button>();
        const ButtonDef def = ButtonFields().Read(fields);
        button->SetInteractable(def.interactable);
        if (!def.targetGraphic.empty())
          linker.Later(&node, def.targetGraphic,
                       [button](GameObject* g) { button->SetTargetGraphic(g->GetComponent<UiGraphic>()); });
      },
      ButtonFields().Names());
}

}  // namespace eng
