#include "platform/ui/rect_mask.h"

#include <algorithm>

#include "platform/scene/component_types.h"
#include "platform/scene/game_object.h"
#include "platform/scene/prefab_fields.h"
#include "platform/ui/rect_transform.h"

namespace eng {

void RectMask::RegisterPrefabType() {
  // A mask reads no fields: the controls under it are drawn and touched only inside its rectangle.
  ComponentTypes::Register(
      "RectMask", [](GameObject& node, JsonFieldReader&, PrefabLinker&) { node.GetOrAddComponent<RectMask>(); }, {});
}

Rect RectMask::CanvasRect() const {
  const RectTransform* rt = gameObject()->GetComponent<RectTransform>();
  return rt ? rt->CanvasRect() : Rect{};
}

Rect RectMask::Intersect(Rect a, Rect b) {
  const float left = std::max(a.x, b.x), bottom = std::max(a.y, b.y);
  const float right = std::min(a.x + a.w, b.x + b.w), top = std::min(a.y + a.h, b.y + b.h);
  // Rectangles that only touch count as apart: spans 0..10 and 10..20 give left 10 and right 10,
  // so the size is zero, and it never goes negative.
  if (!(right > left) || !(top > bottom)) return {left, bottom, 0, 0};
  return {left, bottom, right - left, top - bottom};
}

}  // namespace eng
