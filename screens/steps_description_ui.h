#pragma once
#include "kit/base_ui.h"
#include "platform/scene/component.h"
#include "screens/screen_parts.h"

namespace parlor {

// The step banner: a one-line instruction for the current step, rolling down into its band as a step
// starts and back up when the level moves on. The screen is that band, low on the canvas between the
// accessory tray and her eyes at the closest zoom, and clips the banner, so it never passes over her face.
class StepsDescriptionUI : public eng::Cloneable<StepsDescriptionUI, BaseUI> {
 public:
  // The banner's anchored heights below the band's top edge (910 up the canvas): filling the band, and
  // out of view above it.
  static constexpr float kShownY = 0, kHiddenY = 200;
  static constexpr float kSlideSeconds = 0.5f;

  ScreenParts::Ref banner, txtDescription;

  void OnInit() override;
  // One text: the instruction.
  void OnOpen(ArgTuplePtr tuple) override;
  void OnClose() override;

  static void RegisterPrefabType();
};

}  // namespace parlor
