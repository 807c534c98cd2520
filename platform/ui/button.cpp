/*
 * Registers the "Button" prefab type. Its callback adds the component, sets whether it is
 * interactable, and gives the linker a function that takes the UiGraphic from the referenced node
 * as target.
 */
#include "platform/ui/button.h"

#include "platform/scene/component_types.h"
#include "platform/scene/game_object.h"
#include "platform/ui/ui_graphic.h"

namespace eng {

void Button::RegisterPrefabType() {
  ComponentTypes::Register("Button", [](GameObject& node, JsonFieldReader& fields, PrefabLinker& linker) {
    auto* button = node.AddComponent<Button>();
    bool interactable = true;
    fields.Read("interactable", interactable);
    button->SetInteractable(interactable);
    linker.Reference(&node, fields, "targetGraphic",
                     [button](GameObject* g) { button->SetTargetGraphic(g->GetComponent<UiGraphic>()); });
  });
}

}  // namespace eng
