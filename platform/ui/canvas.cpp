#include "platform/ui/canvas.h"

#include "platform/scene/component_types.h"
#include "platform/scene/game_object.h"
#include "platform/scene/prefab_fields.h"

namespace eng {

namespace {

// A canvas as prefab data describes it.
struct CanvasDef {
  int sortingOrder = 0;
};

const PrefabFields<CanvasDef>& CanvasFields() {
  using F = PrefabFields<CanvasDef>;
  static const F fields = {F::Member("sortingOrder", &CanvasDef::sortingOrder)};
  return fields;
}

}  // namespace

void Canvas::RegisterPrefabType() {
  ComponentTypes::Register(
      "Canvas",
      [](GameObject& node, JsonFieldReader& fields, PrefabLinker&) {
        const CanvasDef def = CanvasFields().Read(fields);
        node.GetOrAddComponent<Canvas>()->SetSortingOrder(def.sortingOrder);
      },
      CanvasFields().Names());
}

}  // namespace eng
