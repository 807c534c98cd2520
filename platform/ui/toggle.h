#pragma once
#include "platform/base/handle.h"
#include "platform/base/ui_event.h"
#include "platform/ui/selectable.h"

namespace eng {

class GameObject;

// On or off; a click flips it. Its `graphic` object (the check mark) is shown only while on.
class Toggle : public Selectable {
 public:
  // The prefab component of this class and its fields (docs/prefabs.md).
  static void RegisterPrefabType();
  bool IsOn() const { return isOn_; }
  // Sets the state; listeners hear of a change only (and not at all with `notify` false).
  void SetIsOn(bool on, bool notify = true);
  void SetGraphic(GameObject* graphic);
  UiEvent<bool>& OnValueChanged() { return onValueChanged_; }

 protected:
  void OnClick() override { SetIsOn(!isOn_); }
  void Start() override { ShowGraphic(); }

 private:
  void ShowGraphic();
  bool isOn_ = false;
  Handle<GameObject> graphic_;
  UiEvent<bool> onValueChanged_;
};

}  // namespace eng
