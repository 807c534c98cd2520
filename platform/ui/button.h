#pragma once
#include "platform/base/ui_event.h"
#include "platform/ui/selectable.h"

namespace eng {

// Calls its click listeners when a touch that began on it is released on it.
class Button : public Selectable {
 public:
  // The prefab component of this class and its fields (docs/prefabs.md).
  static void RegisterPrefabType();
  UiEvent<>& OnClickEvent() { return onClick_; }

 protected:
  void OnClick() override { onClick_.Invoke(); }

 private:
  UiEvent<> onClick_;
};

}  // namespace eng
