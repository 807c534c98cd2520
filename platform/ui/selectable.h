#pragma once
#include "platform/base/handle.h"
#include "platform/base/math.h"
#include "platform/scene/component.h"

namespace eng {

class UiGraphic;

// A control that reacts to touches: a click is a press and a release on it. While pressed or not
// interactable its target graphic is tinted.
class Selectable : public Component {
 public:
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool on) { interactable_ = on; }
  // Interactable and not inside an opacity group that turned touches off.
  bool IsInteractable() const;
  void SetTargetGraphic(UiGraphic* g);
  UiGraphic* TargetGraphic() const;
  bool Pressed() const { return pressed_; }
  // The tint the target graphic gets now.
  Color StateTint() const;

  // Called by the screen-control system.
  void PointerDown() { pressed_ = true; }
  void PointerCancel() { pressed_ = false; }
  void PointerClick() {
    pressed_ = false;
    if (IsInteractable()) OnClick();
  }

 protected:
  virtual void OnClick() = 0;

 private:
  bool interactable_ = true;
  bool pressed_ = false;
  Handle<UiGraphic> targetGraphic_;
};

}  // namespace eng
