#pragma once
#include "kit/base_ui.h"
#include "platform/scene/component.h"
#include "screens/screen_parts.h"

namespace parlor {

// The step banner: a one-line instruction for the current step, sliding in from the top as a step
// starts and back up when the level moves on. It comes out from under the main screen's top bar: the
// screen keeps to the part of the canvas below that bar, so the banner never passes over its buttons.
class StepsDescriptionUI : public eng::Cloneable<StepsDescriptionUI, BaseUI> {
 public:
  // The banner's anchored heights below the screen's top edge (320 below the canvas's): in view, and
  // out of view above it.
  static constexpr float kShownY = -10, kHiddenY = 230;
  static constexpr float kSlideSeconds = 0.5f;

  ScreenParts::Ref banner, txtDescription;

  void OnInit() override;
  // One text: the instruction.
  void OnOpen(ArgTuplePtr tuple) override;
  void OnClose() override;

  static void RegisterPrefabType();
};

}  // namespace parlor
