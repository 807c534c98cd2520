#pragma once
#include "kit/base_ui.h"
#include "platform/scene/component.h"
#include "screens/screen_parts.h"

namespace parlor {

// Asks before leaving: from a level, back to the home page (the level's makeover is dropped); opened
// with a first item true, from the home page, before quitting the game.
class QuitGameUI : public eng::Cloneable<QuitGameUI, BaseUI> {
 public:
  static constexpr float kGrowSeconds = 0.3f;
  ScreenParts::Ref panel, btnConfirm, btnCancel, txtMessage;

  void OnInit() override;
  void OnOpen(ArgTuplePtr tuple) override;
  void OnClose() override;
  void OnClickBtnConfirm();
  void OnClickCancelBtn();
  bool AsksToQuitGame() const { return quitGame_; }

  static void RegisterPrefabType();

 private:
  bool quitGame_ = false;
};

}  // namespace parlor
