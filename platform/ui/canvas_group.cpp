/*
 * Registers the "CanvasGroup" prefab type, reusing a group already on the node. Its values start
 * as opaque, interactable and blocking raycasts before the fields are read, and SetAlpha clamps
 * alpha to 0..1.
 */
#include "platform/ui/canvas_group.h"

#include "platform/scene/component_types.h"
#include "platform/scene/game_object.h"

namespace eng {

void CanvasGroup::RegisterPrefabType() {
  ComponentTypes::Register("CanvasGroup", [](GameObject& node, JsonFieldReader& fields, PrefabLinker&) {
    auto* group = node.GetOrAddComponent<CanvasGroup>();
    float alpha = 1;
    bool interactable = true, blocksRaycasts = true;
    fields.Read("alpha", alpha);
    fields.Read("interactable", interactable);
    fields.Read("blocksRaycasts", blocksRaycasts);
    group->SetAlpha(alpha);
    group->SetInteractable(interactable);
    group->SetBlocksRaycasts(blocksRaycasts);
  });
}

}  // namespace eng
