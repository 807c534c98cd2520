#pragma once
#include "platform/scene/component.h"
#include "platform/world2d/draw_list.h"

namespace eng {

// A component drawn in the world by the cameras: lower sorting orders first, then hierarchy order.
class WorldDrawable : public Component {
 public:
  int SortingOrder() const { return sorting_order_; }
  void SetSortingOrder(int order) { sorting_order_ = order; }
  virtual void Draw(const WorldView& view) = 0;

 private:
  int sorting_order_ = 0;
};

}  // namespace eng
