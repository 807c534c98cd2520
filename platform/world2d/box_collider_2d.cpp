#include "platform/world2d/box_collider_2d.h"

#include <cmath>

#include "platform/scene/component_types.h"
#include "platform/scene/game_object.h"
#include "platform/scene/prefab_fields.h"

namespace eng {

bool BoxCollider2D::OverlapPoint(Vec2 world) const {
  if (!IsActiveAndEnabled()) return false;
  Vec2 local = gameObject()->InverseTransformPoint(world);
  // Points exactly on an edge count as inside.
  return std::fabs(local.x - offset_.x) <= size_.x / 2 && std::fabs(local.y - offset_.y) <= size_.y / 2;
}

Rect BoxCollider2D::WorldBounds() const {
  Vec3 s = gameObject()->LossyScale();
  Vec2 c = gameObject()->TransformPoint(offset_);
  // A mirrored object has a negative scale: width 2 at -3 must give 6.
  float w = size_.x * std::fabs(s.x), h = size_.y * std::fabs(s.y);
  return {c.x - w / 2, c.y - h / 2, w, h};
}

namespace {

// A box collider as prefab data describes it.
struct BoxCollider2DDef {
  Vec2 size{1, 1};
  Vec2 offset{0, 0};
};

const PrefabFields<BoxCollider2DDef>& BoxCollider2DFields() {
  using F = PrefabFields<BoxCollider2DDef>;
  static const F fields = {
      F::Member("size", &BoxCollider2DDef::size),
      F::Member("offset", &BoxCollider2DDef::offset),
  };
  return fields;
}

}  // namespace

void BoxCollider2D::RegisterPrefabType() {
  ComponentTypes::Register(
      "BoxCollider2D",
      [](GameObject& node, JsonFieldReader& fields, PrefabLinker&) {
        auto* box = node.AddComponent<BoxCollider2D>();
        const BoxCollider2DDef def = BoxCollider2DFields().Read(fields);
        box->SetSize(def.size);
        box->SetOffset(def.offset);
      },
      BoxCollider2DFields().Names());
}

}  // namespace eng
