#pragma once
#include "kit/base_ui.h"
#include "platform/scene/component.h"
#include "screens/screen_parts.h"

namespace parlor {

// The settings dialog: switches for sound, music and vibration (kept in the preference store, on
// unless switched off), the colour-blind aid, the large text size and reduced motion (off unless switched on) and the
// privacy-policy and terms-of-use links, opened in the system browser. While it is open the stage takes no touches.
class SettingUI : public eng::Cloneable<SettingUI, BaseUI> {
 public:
  static constexpr float kGrowSeconds = 0.3f;
  ScreenParts::Ref toggleMusic, toggleSound, toggleVibrate, panel, btnPrivacy, btnService, btnClose;
  // The player's own choices beside the sounds: the colour-blind aid, the large text size and less motion.
  ScreenParts::Ref toggleColorAid, toggleLargeText, toggleReduceMotion;

  // Whether a touch may act on the stage; closed while the settings or the quit dialog is open.
  // The flag lives with the stage, which the painting tools read (reached through the view links).
  static bool GetMouseButtonOnUse();
  static void SetMouseButtonOnUse(bool open);

  void OnInit() override;
  void OnOpen(ArgTuplePtr tuple) override;
  void OnClose() override;
  void RefreshSounds();
  void ChangeSounds();
  void RefreshVibration();
  void ChangeVibration();
  // Shows the stored colour-blind aid, text size and reduced motion on their switches.
  void RefreshPlayerOptions();
  void OnClickPrivacyBtn();
  void OnClickServiceBtn();
  void SettingUIOnShow();
  void SettingUIOnHide();

  static void RegisterPrefabType();
};

}  // namespace parlor
