#include "screens/home_page_ui.h"

#include "ads/da_dian_event_mgr.h"
#include "ads/event_catalogue.h"
#include "ads/gdpr_mgr.h"
#include "kit/fun.h"
#include "kit/ui_mgr.h"
#include "platform/base/log.h"
#include "play/progress.h"
#include "screens/gallery_ui.h"
#include "screens/setting_ui.h"
#include "screens/task_ui.h"
#include "screens/view_links.h"
#include "verification/anti_addiction_mgr.h"

namespace parlor {

void HomePageUI::OnInit() {
  BaseUI::OnInit();
  ScreenParts::OnClick(btnStart, [this] { OnBtnStartClick(); });
  ScreenParts::OnClick(btnSetting, [this] { OnBtnSettingClick(); });
  ScreenParts::OnClick(btnGallery, [this] { OnBtnGalleryClick(); });
  ScreenParts::OnClick(btnAgeReminding, [this] { OnBtnAgeRemindingClick(); });
  // The age advice and its notice show only where the real-name verification runs.
  const bool compliance = AntiAddictionMgr::IsShowAntiAddiction();
  ScreenParts::SetActive(objGameZhongGao, compliance);
  ScreenParts::SetActive(btnAgeReminding, compliance);
}

void HomePageUI::OnOpen(ArgTuplePtr tuple) {
  BaseUI::OnOpen(std::move(tuple));
  ViewLinks::Current().ShowAtHome();
  ScreenParts::SetText(txtLevel, LevelText(Progress::Main().CurLevelIndex()));
  ScreenParts::SetText(txtStars, std::to_string(Progress::Main().TotalStars()));
  GDPRmgr::AskWhileShown(gameObject());
  // Written always: the cold-start figure is taken at this line.
  eng::Log::Info("home page is up");
}

std::string HomePageUI::LevelText(int levelIndex) {
  std::string text = ScreenParts::Localized("ID_436");
  const size_t slot = text.find("{0}");
  const std::string number = std::to_string(levelIndex + 1);
  return slot == std::string::npos ? number : text.replace(slot, 3, number);
}

void HomePageUI::OnBtnStartClick() {
  // Reported before the manager is looked up, so the press is counted even if no screen can open.
  DaDianEventMgr::LogCustomEvent(EventCatalogue::kMenuButton, EventCatalogue::kButtonId,
                                 EventCatalogue::kHomeStartButton);
  UIMgr* ui = UIMgr::Ins.Get();
  if (!ui) return;
  // The chat is opened first and the home page closed after it.
  ui->OnOpen<TaskUI>();
  ui->OnClose<HomePageUI>();
}

void HomePageUI::OnBtnSettingClick() {
  if (UIMgr* ui = UIMgr::Ins.Get()) ui->OnOpen<SettingUI>();
}

void HomePageUI::OnBtnGalleryClick() {
  if (UIMgr* ui = UIMgr::Ins.Get()) ui->OnOpen<GalleryUI>();
}

void HomePageUI::OnBtnAgeRemindingClick() {
  if (AntiAddictionMgr* verification = AntiAddictionMgr::Ins.Get()) verification->ShowWarning();
  else Fun::LogWarning("HomePageUI: no verification manager to show the age advice");
}

void HomePageUI::RegisterPrefabType() {
  ScreenParts::Register<HomePageUI>("HomePageUI", {{"btnStart", &HomePageUI::btnStart},
                                                   {"btnSetting", &HomePageUI::btnSetting},
                                                   {"btnGallery", &HomePageUI::btnGallery},
                                                   {"btnAgeReminding", &HomePageUI::btnAgeReminding},
                                                   {"objGameZhongGao", &HomePageUI::objGameZhongGao},
                                                   {"txtLevel", &HomePageUI::txtLevel},
                                                   {"txtStars", &HomePageUI::txtStars}});
}

}  // namespace parlor
