#pragma once
#include "platform/scene/component.h"

namespace eng {

// The root of a tree of screen controls drawn over the world on the reference canvas; higher sorting
// orders draw later (on top).
class Canvas : public Component {
 public:
  // The prefab component of this class and its fields (docs/prefabs.md).
  static void RegisterPrefabType();
  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

 private:
  int sortingOrder_ = 0;
};

}  // namespace eng
