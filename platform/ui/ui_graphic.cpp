/*
 * Works out where a control lies on the canvas, taking the rectangle from its object's
 * RectTransform.
 */
#include "platform/ui/ui_graphic.h"

#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"

namespace eng {

Rect UiGraphic::CanvasRect() const {
  const RectTransform* rt = gameObject()->GetComponent<RectTransform>();
  return rt ? rt->CanvasRect() : Rect{};
}

}  // namespace eng
