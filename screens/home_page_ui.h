#pragma once
#include <string>

#include "kit/base_ui.h"
#include "platform/scene/component.h"
#include "screens/screen_parts.h"

namespace parlor {

// The title screen over the character: the start button leads to the customer's chat, the settings
// button opens the settings, the gallery button the photos of past looks; the age advice and the health-gaming notice
// show only where the compliance rules ask for them.
class HomePageUI : public eng::Cloneable<HomePageUI, BaseUI> {
 public:
  ScreenParts::Ref btnStart, btnSetting, btnGallery, btnAgeReminding, objGameZhongGao;
  // The player's level number and the stars earned so far.
  ScreenParts::Ref txtLevel, txtStars;

  // "Level 7" for the level index 6, in the current language.
  static std::string LevelText(int levelIndex);

  void OnInit() override;
  void OnOpen(ArgTuplePtr tuple) override;
  void OnBtnStartClick();
  void OnBtnSettingClick();
  void OnBtnGalleryClick();
  void OnBtnAgeRemindingClick();

  static void RegisterPrefabType();
};

}  // namespace parlor
