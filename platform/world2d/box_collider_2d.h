#pragma once
#include "platform/base/math.h"
#include "platform/base/rect.h"
#include "platform/scene/component.h"

namespace eng {

// A box in its object's local units (size, centre offset); answers whether a world point is inside.
class BoxCollider2D : public Component {
 public:
  // The prefab component of this class and its fields (docs/prefabs.md).
  static void RegisterPrefabType();
  Vec2 Size() const { return size_; }
  void SetSize(Vec2 s) { size_ = s; }
  Vec2 Offset() const { return offset_; }
  void SetOffset(Vec2 o) { offset_ = o; }
  bool OverlapPoint(Vec2 world) const;
  // The box on the world axes (ignoring rotation).
  Rect WorldBounds() const;

 private:
  Vec2 size_{1, 1}, offset_;
};

}  // namespace eng
