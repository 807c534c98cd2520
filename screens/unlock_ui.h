#pragma once
#include "kit/base_ui.h"
#include "platform/scene/component.h"
#include "platform/scene/routine.h"
#include "screens/hurry_tap.h"
#include "screens/screen_parts.h"

namespace parlor {

// The bridge from the mixing board to the stage: slides the character in and, as it closes, starts the
// level's painting tool with the mix the player committed (the level under way keeps it and its score).
class UnlockUI : public eng::Cloneable<UnlockUI, BaseUI> {
 public:
  // Where the character waits before she slides in, and the sequence's three beats.
  static constexpr float kOffStageX = 2500;
  static constexpr float kWaitSeconds = 0.5f, kSlideSeconds = 0.5f, kHoldSeconds = 2;
  // A tap before she moves brings her in this quickly; any tap closes the screen once she has arrived.
  static constexpr float kHurriedSlideSeconds = 0.2f;

  ScreenParts::Ref banner;

  void OnInit() override;
  void OnOpen(ArgTuplePtr args) override;
  void OnClose() override;
  void StartColor();

  static void RegisterPrefabType();

 protected:
  // A tap hurries her in.
  void Update() override;

 private:
  eng::Routine UnlockAnim();
  bool hurried_ = false;
  HurryTap hurryTap_;
};

}  // namespace parlor
