#pragma once
#include "platform/scene/component.h"

namespace eng {

// The root of a tree of screen controls drawn over the world on the reference canvas; higher sorting
// orders draw later (on top).
class Canvas : public Component {
 public:
  // The prefab component of this class and its fields (docs/prefabs.md).
  static void RegisterPrefabType();
  int SortingOrder() const { return sorting_order_; }
  void SetSortingOrder(int order) { sorting_order_ = order; }

 private:
  int sorting_order_ = 0;
};

}  // namespace eng
