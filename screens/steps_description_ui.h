#pragma once
#include "core/base_ui.h"
#include "platform/scene/component.h"
#include "screens/screen_parts.h"

namespace parlor {

// The step banner: a one-line instruction for the current step, sliding in from the top as a step
// starts and back up when the level moves on.
class StepsDescriptionUI : public eng::Cloneable<StepsDescriptionUI, BaseUI> {
 public:
  // The banner's anchored heights below the top edge: in view and out of view above it.
  static constexpr float kShownY = -330, kHiddenY = 260;
  static constexpr float kSlideSeconds = 0.5f;

  ScreenParts::Ref banner, txtDescription;

  void OnInit() override;
  // One text: the instruction.
  void OnOpen(ArgTuplePtr tuple) override;
  void OnClose() override;

  static void RegisterPrefabType();
};

}  // namespace parlor
