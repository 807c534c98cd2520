#include "platform/ui/rect_transform.h"

#include <cmath>

#include "platform/scene/component_types.h"
#include "platform/scene/game_object.h"
#include "platform/scene/prefab_fields.h"
#include "platform/ui/canvas.h"
#include "platform/world2d/camera.h"

namespace eng {
namespace {

// The parent's local rectangle and placement; the canvas itself for a control without one.
void ParentFrame(const GameObject* owner, Rect& local, RectTransform::Placement& place) {
  const GameObject* parent = owner->Parent();
  // A canvas spans the whole screen, whatever size its own rectangle says.
  const bool parentIsCanvas = parent && parent->GetComponent<Canvas>();
  // A parent without a RectTransform also ends the climb, so its own position and scale do not
  // count.
  const RectTransform* rt = parent && !parentIsCanvas ? parent->GetComponent<RectTransform>() : nullptr;
  if (rt) {
    local = rt->LocalRect();
    place = rt->PlacementOnCanvas();
    return;
  }
  local = {0, 0, static_cast<float>(Camera::kCanvasWidth), static_cast<float>(Camera::kCanvasHeight)};
  place = {};
}

}  // namespace

Vec2 RectTransform::AnchoredPosition() const { return gameObject()->LocalPosition().xy(); }

void RectTransform::SetAnchoredPosition(Vec2 p) {
  Vec3 l = gameObject()->LocalPosition();
  gameObject()->SetLocalPosition({p.x, p.y, l.z});
}

Vec2 RectTransform::Size() const {
  Rect parent;
  Placement place;
  ParentFrame(gameObject(), parent, place);
  // Anchors 0 and 1 in a parent 400 wide with a size delta of -40 give 360; equal anchors leave
  // the delta alone as the size.
  return {(anchorMax_.x - anchorMin_.x) * parent.w + sizeDelta_.x,
          (anchorMax_.y - anchorMin_.y) * parent.h + sizeDelta_.y};
}

Rect RectTransform::LocalRect() const {
  Vec2 s = Size();
  return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

RectTransform::Placement RectTransform::PlacementOnCanvas() const {
  Rect parent;
  Placement place;
  ParentFrame(gameObject(), parent, place);
  // Where the pivot sits in the parent's local space.
  float minX = parent.x + anchorMin_.x * parent.w, maxX = parent.x + anchorMax_.x * parent.w;
  float minY = parent.y + anchorMin_.y * parent.h, maxY = parent.y + anchorMax_.y * parent.h;
  Vec2 pos = AnchoredPosition();
  // With stretched anchors the pivot sits at its share of the span.
  float px = minX + (maxX - minX) * pivot_.x + pos.x;
  // Anchors 0 and 1 over a parent from -200 to 200 with pivot 0.25 give -100, and the anchored
  // position is added to that.
  float py = minY + (maxY - minY) * pivot_.y + pos.y;
  Vec2 at = place.Apply({px, py});
  Vec3 scale = gameObject()->LocalScale();
  // The control's own scale joins only after its pivot is placed, so scaling never moves the
  // pivot.
  return {at.x, at.y, place.sx * scale.x, place.sy * scale.y};
}

Rect RectTransform::CanvasRect() const {
  Placement p = PlacementOnCanvas();
  Rect l = LocalRect();
  Vec2 a = p.Apply({l.x, l.y}), b = p.Apply({l.x + l.w, l.y + l.h});
  // A negative scale swaps the two corners; taking the minimum and the absolute difference keeps
  // width and height from going negative.
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

namespace {

// A rectangle as prefab data describes it; without an anchored position the node's own position stays.
struct RectTransformDef {
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 sizeDelta{100, 100};
  std::optional<Vec2> anchoredPosition;
};

const PrefabFields<RectTransformDef>& RectTransformFields() {
  using F = PrefabFields<RectTransformDef>;
  static const F fields = {
      F::Member("anchorMin", &RectTransformDef::anchorMin),
      F::Member("anchorMax", &RectTransformDef::anchorMax),
      F::Member("pivot", &RectTransformDef::pivot),
      F::Member("sizeDelta", &RectTransformDef::sizeDelta),
      F::Member("anchoredPosition", &RectTransformDef::anchoredPosition),
  };
  return fields;
}

}  // namespace

void RectTransform::RegisterPrefabType() {
  ComponentTypes::Register(
      "RectTransform",
      [](GameObject& node, JsonFieldReader& fields, PrefabLinker&) {
        auto* rt = node.GetOrAddComponent<RectTransform>();
        const RectTransformDef def = RectTransformFields().Read(fields);
        rt->SetAnchors(def.anchorMin, def.anchorMax);
        rt->SetPivot(def.pivot);
        rt->SetSizeDelta(def.sizeDelta);
        if (def.anchoredPosition) rt->SetAnchoredPosition(*def.anchoredPosition);
      },
      RectTransformFields().Names());
}

}  // namespace eng
