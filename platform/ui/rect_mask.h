#pragma once
#include "platform/base/rect.h"
#include "platform/scene/component.h"

namespace eng {

// Keeps the controls under it inside its rectangle: what lies outside is neither drawn nor touched (a
// scrolling list's window). Masks inside masks keep to the part both share.
class RectMask : public Component {
 public:
  // The prefab component of this class (docs/prefabs.md); it has no fields.
  static void RegisterPrefabType();
  // The rectangle kept on the canvas (canvas units, origin bottom left); empty without a RectTransform.
  Rect CanvasRect() const;
  // The part two rectangles share (empty when they do not meet).
  static Rect Intersect(Rect a, Rect b);
};

}  // namespace eng
