/*
 * Registers the "Canvas" prefab type, which reuses a Canvas already on the node and starts from
 * sorting order 0.
 */
#include "platform/ui/canvas.h"

#include "platform/scene/component_types.h"
#include "platform/scene/game_object.h"

namespace eng {

void Canvas::RegisterPrefabType() {
  ComponentTypes::Register("Canvas", [](GameObject& node, JsonFieldReader& fields, PrefabLinker&) {
    int order = 0;
    fields.Read("sortingOrder", order);
    node.GetOrAddComponent<Canvas>()->SetSortingOrder(order);
  });
}

}  // namespace eng
