#pragma once
#include "platform/scene/component.h"
#include "platform/world2d/draw_list.h"

namespace eng {

// A component drawn in the world by the cameras: lower sorting orders first, then hierarchy order.
class WorldDrawable : public Component {
 public:
  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  virtual void Draw(const WorldView& view) = 0;

 private:
  int sortingOrder_ = 0;
};

}  // namespace eng
