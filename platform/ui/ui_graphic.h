#pragma once
#include "platform/base/math.h"
#include "platform/base/rect.h"
#include "platform/scene/component.h"

namespace eng {

class Renderer;

// A screen control that draws in its rectangle and can be hit by touches (when `raycastTarget`).
class UiGraphic : public Component {
 public:
  Color GetColor() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  bool RaycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool on) { raycastTarget_ = on; }
  // The rectangle on the canvas (origin bottom left); empty without a RectTransform.
  Rect CanvasRect() const;
  // Draws into `rect` (canvas pixels, y growing downwards) with `alpha` from the opacity groups above and
  // `tint` from a button's state.
  virtual void DrawUi(Renderer& renderer, Rect rect, float alpha, Color tint) = 0;

 private:
  Color color_ = Color::White();
  bool raycastTarget_ = true;
};

}  // namespace eng
