#pragma once
#include "platform/scene/component.h"
#include "platform/ui/ui_graphic.h"

namespace parlor {

// A screen control that draws nothing but still takes touches, so a transparent area can be a button.
class EmptyRaycast : public eng::Cloneable<EmptyRaycast, eng::UiGraphic> {
 public:
  void DrawUi(eng::Renderer&, eng::Rect, float, eng::Color) override {}

  // Lets prefabs name it ("EmptyRaycast", no fields).
  static void RegisterPrefabType();
};

}  // namespace parlor
