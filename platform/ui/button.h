#pragma once
#include "platform/ui/selectable.h"
#include "platform/base/ui_event.h"

namespace eng {

// Calls its click listeners when a touch that began on it is released on it.
class Button : public Selectable {
 public:
  // The prefab component of this class and its fields (docs/prefabs.md).
  static void RegisterPrefabType();
  UiEvent<>& OnClickEvent() { return on_click_; }

 protected:
  void OnClick() override { on_click_.Invoke(); }

 private:
  UiEvent<> on_click_;
};

}  // namespace eng
