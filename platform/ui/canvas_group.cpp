#include "platform/ui/canvas_group.h"

#include "platform/scene/component_types.h"
#include "platform/scene/game_object.h"
#include "platform/scene/prefab_fields.h"

namespace eng {

namespace {

// A canvas group as prefab data describes it.
struct CanvasGroupDef {
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};

const PrefabFields<CanvasGroupDef>& CanvasGroupFields() {
  using F = PrefabFields<CanvasGroupDef>;
  static const F fields = {
      F::Member("alpha", &CanvasGroupDef::alpha),
      F::Member("interactable", &CanvasGroupDef::interactable),
      F::Member("blocksRaycasts", &CanvasGroupDef::blocksRaycasts),
  };
  return fields;
}

}  // namespace

void CanvasGroup::RegisterPrefabType() {
  ComponentTypes::Register(
      "CanvasGroup",
      [](GameObject& node, JsonFieldReader& fields, PrefabLinker&) {
        auto* group = node.GetOrAddComponent<CanvasGroup>();
        const CanvasGroupDef def = CanvasGroupFields().Read(fields);
        group->SetAlpha(def.alpha);
        group->SetInteractable(def.interactable);
        group->SetBlocksRaycasts(def.blocksRaycasts);
      },
      CanvasGroupFields().Names());
}

}  // namespace eng
