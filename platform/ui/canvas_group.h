#pragma once
#include "platform/scene/component.h"

namespace eng {

// Fades a control and everything under it; can also take it out of touches.
class CanvasGroup : public Component {
 public:
  // The prefab component of this class and its fields (docs/prefabs.md).
  static void RegisterPrefabType();
  float Alpha() const { return alpha_; }
  void SetAlpha(float a) { alpha_ = a < 0 ? 0 : (a > 1 ? 1 : a); }
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool on) { interactable_ = on; }
  bool BlocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool on) { blocksRaycasts_ = on; }

 private:
  float alpha_ = 1;
  bool interactable_ = true, blocksRaycasts_ = true;
};

}  // namespace eng
