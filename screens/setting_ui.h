#pragma once
#include "core/base_ui.h"
#include "platform/scene/component.h"
#include "screens/screen_parts.h"
#include "stage/stage_input_gate.h"

namespace parlor {

// The settings dialog: switches for sound, music and vibration (kept in the preference store, on
// unless switched off) and the privacy-policy and terms-of-use links, opened in the system browser.
// While it is open the stage takes no touches.
class SettingUI : public eng::Cloneable<SettingUI, BaseUI> {
 public:
  static constexpr float kGrowSeconds = 0.3f;
  ScreenParts::Ref toggleMusic, toggleSound, toggleVibrate, panel, btnPrivacy, btnService, btnClose;

  // Whether a touch may act on the stage; closed while the settings or the quit dialog is open.
  // The flag lives with the stage (StageInputGate), which the painting tools read.
  static bool GetMouseButtonOnUse();
  static void SetMouseButtonOnUse(bool open);
  // True when the current touch may act on the stage.
  static bool IsPointerOverUIObject() { return StageInputGate::IsPointerOverUIObject(); }

  void OnInit() override;
  void OnOpen(ArgTuplePtr tuple) override;
  void OnClose() override;
  void RefreshSounds();
  void ChangeSounds();
  void RefreshVibration();
  void ChangeVibration();
  void OnClickPrivacyBtn();
  void OnClickServiceBtn();
  void SettingUIOnShow();
  void SettingUIOnHide();

  static void RegisterPrefabType();
};

}  // namespace parlor
