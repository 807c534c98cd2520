/*
 * Reads a control's canvas rectangle from its object's RectTransform, or gives an empty one.
 */
#include "platform/ui_graphic.h"

#include "platform/game_object.h"
#include "platform/rect_transform.h"

namespace eng {

Rect UiGraphic::CanvasRect() const {
  const RectTransform* rt = gameObject()->GetComponent<RectTransform>();
  return rt ? rt->CanvasRect() : Rect{};
}

}  // namespace eng
