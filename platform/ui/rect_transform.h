#pragma once
#include "platform/base/math.h"
#include "platform/base/rect.h"
#include "platform/scene/component.h"

namespace eng {

// A screen control's rectangle inside its parent's: anchors (0..1 of the parent), size added to the
// anchored span, pivot (0..1 of its own size). The anchored position is the object's local position
// (so position tweens move controls); its local scale scales about the pivot, children included.
// Canvas units: the 1440 x 2560 reference canvas, origin at the bottom left.
class RectTransform : public Component {
 public:
  // The prefab component of this class and its fields (docs/prefabs.md).
  static void RegisterPrefabType();
  Vec2 AnchorMin() const { return anchorMin_; }
  Vec2 AnchorMax() const { return anchorMax_; }
  void SetAnchors(Vec2 min, Vec2 max) {
    anchorMin_ = min;
    anchorMax_ = max;
  }
  Vec2 Pivot() const { return pivot_; }
  void SetPivot(Vec2 p) { pivot_ = p; }
  Vec2 SizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vec2 s) { sizeDelta_ = s; }
  Vec2 AnchoredPosition() const;
  void SetAnchoredPosition(Vec2 p);

  // The rectangle on the canvas, after every parent's scale (canvas units, origin bottom left).
  Rect CanvasRect() const;
  // The rectangle's size in its own units (before scales).
  Vec2 Size() const;
  Vec2 CanvasCenter() const {
    Rect r = CanvasRect();
    return {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
  }

  // How this control's own coordinates (pivot at 0) land on the canvas.
  struct Placement {
    float x = 0, y = 0, sx = 1, sy = 1;
    Vec2 Apply(Vec2 p) const { return {x + p.x * sx, y + p.y * sy}; }
  };
  Placement PlacementOnCanvas() const;
  // Local rectangle around the pivot.
  Rect LocalRect() const;

 private:
  Vec2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 sizeDelta_{100, 100};
};

}  // namespace eng
