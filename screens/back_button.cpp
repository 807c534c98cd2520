#include "screens/back_button.h"

#include "bridge/ads_manager.h"
#include "kit/ui_mgr.h"
#include "screens/gallery_ui.h"
#include "screens/home_page_ui.h"
#include "screens/loading_ui.h"
#include "screens/main_ui.h"
#include "screens/photo_ui.h"
#include "screens/quit_game_ui.h"
#include "screens/role_finish_ui.h"
#include "screens/setting_ui.h"
#include "screens/single_btn_popup_ui.h"
#include "screens/task_ui.h"
#include "screens/unlock_ui.h"
#include "screens/view_links.h"

namespace parlor {
namespace {

// Null when the screen is missing or inactive.
template <class T>
T* Open(UIMgr& ui) {
  T* screen = ui.GetUI<T>();
  return screen && screen->activeSelf() ? screen : nullptr;
}

}  // namespace

void BackButton::Press() {
  // The back key belongs to a full-screen ad while one is up; a dialog opened now would hide under it.
  if (AdsManager* ads = AdsManager::instance.Get(); ads && ads->FullScreenAdShown()) return;
  UIMgr* ui = UIMgr::Ins.Get();
  if (!ui) return;
  if (Open<QuitGameUI>(*ui)) return ui->OnClose<QuitGameUI>();
  if (Open<SettingUI>(*ui)) return ui->OnClose<SettingUI>();
  if (SingleBtnPopupUI* popup = Open<SingleBtnPopupUI>(*ui)) return popup->OnBtnConfirmClick();
  if (Open<UnlockUI>(*ui) || Open<LoadingUI>(*ui)) return;
  if (GalleryUI* gallery = Open<GalleryUI>(*ui)) return gallery->OnBack();
  if (PhotoUI* photo = Open<PhotoUI>(*ui)) return photo->OnClickClose();
  if (RoleFinishUI* finish = Open<RoleFinishUI>(*ui)) return finish->OnClickBtnHome();
  if (Open<MainUI>(*ui) || Open<TaskUI>(*ui) || ViewLinks::Current().BoardOpen()) {
    ui->OnOpen<QuitGameUI>();
    return;
  }
  if (Open<HomePageUI>(*ui)) ui->OnOpen<QuitGameUI>(MakeArgs(true));
}

}  // namespace parlor
