#include "screens/quit_game_ui.h"

#include "kit/game_root.h"
#include "kit/ui_mgr.h"
#include "screens/setting_ui.h"
#include "screens/steps_description_ui.h"
#include "screens/view_links.h"

namespace parlor {

void QuitGameUI::OnInit() {
  BaseUI::OnInit();
  gameObject()->SetLocalPosition({0, 0, 0});
  ScreenParts::OnClick(btnConfirm, [this] { OnClickBtnConfirm(); });
  ScreenParts::OnClick(btnCancel, [this] { OnClickCancelBtn(); });
}

void QuitGameUI::OnOpen(ArgTuplePtr tuple) {
  BaseUI::OnOpen(tuple);
  // No tuple, no first item or a false one all mean the way back to the home page, so quitting
  // must be asked for explicitly.
  const bool* quit = tuple ? tuple->Get<bool>(0) : nullptr;
  quitGame_ = quit && *quit;
  ScreenParts::SetText(txtMessage, ScreenParts::Localized(quitGame_ ? "ID_170" : "ID_131"));
  // Turned off here and on again in OnClose, so closing must go through OnClose or it stays off.
  SettingUI::SetMouseButtonOnUse(false);
  ScreenParts::Kill(panel);
  // Starts from nothing so that the panel grows to full size over 0.3 seconds.
  ScreenParts::SetScale(panel, 0);
  ScreenParts::ScaleTo(panel, 1, kGrowSeconds);
}

void QuitGameUI::OnClose() {
  SettingUI::SetMouseButtonOnUse(true);
  ScreenParts::Kill(panel);
  BaseUI::OnClose();
}

void QuitGameUI::OnClickBtnConfirm() {
  UIMgr* ui = UIMgr::Ins.Get();
  if (!ui) return;
  if (quitGame_) {
    ui->OnClose<QuitGameUI>();
    GameRoot::RequestQuit();
    return;
  }
  ui->OnClose<StepsDescriptionUI>();
  ViewLinks::Current().OnBackToMain();
  ui->OnClose<QuitGameUI>();
}

void QuitGameUI::OnClickCancelBtn() {
  if (UIMgr* ui = UIMgr::Ins.Get()) ui->OnClose<QuitGameUI>();
}

void QuitGameUI::RegisterPrefabType() {
  ScreenParts::Register<QuitGameUI>("QuitGameUI", {{"panel", &QuitGameUI::panel},
                                                   {"btnConfirm", &QuitGameUI::btnConfirm},
                                                   {"btnCancel", &QuitGameUI::btnCancel},
                                                   {"txtMessage", &QuitGameUI::txtMessage}});
}

}  // namespace parlor
