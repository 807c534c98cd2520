#include "screens/home_page_ui.h"

#include "ads/da_dian_event_mgr.h"
#include "ads/event_catalogue.h"
#include "ads/gdpr_mgr.h"
#include "data/config_mgr.h"
#include "kit/fun.h"
#include "kit/ui_mgr.h"
#include "platform/base/log.h"
#include "screens/gallery_ui.h"
#include "screens/setting_ui.h"
#include "screens/task_ui.h"
#include "screens/view_links.h"

namespace parlor {

void HomePageUI::OnInit() {
  BaseUI::OnInit();
  ScreenParts::OnClick(btnStart, [this] { OnBtnStartClick(); });
  ScreenParts::OnClick(btnSetting, [this] { OnBtnSettingClick(); });
  ScreenParts::OnClick(btnGallery, [this] { OnBtnGalleryClick(); });
  ScreenParts::OnClick(btnAgeReminding, [this] { OnBtnAgeRemindingClick(); });
  const auto& config = ConfigMgr::Ins().configModel;
  const bool compliance = config && config->showAntiAddiction > 0;
  ScreenParts::SetActive(objGameZhongGao, compliance);
  ScreenParts::SetActive(btnAgeReminding, compliance);
}

void HomePageUI::OnOpen(ArgTuplePtr tuple) {
  BaseUI::OnOpen(std::move(tuple));
  ViewLinks::Current().ShowAtHome();
  GDPRmgr::AskWhileShown(gameObject());
  // Written always: the cold-start figure is taken at this line.
  eng::Log::Info("home page is up");
}

void HomePageUI::OnBtnStartClick() {
  DaDianEventMgr::LogCustomEvent(EventCatalogue::kMenuButton, EventCatalogue::kButtonId,
                                 EventCatalogue::kHomeStartButton);
  UIMgr* ui = UIMgr::Ins.Get();
  if (!ui) return;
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
  // The age advice belongs to the verification service; until it answers, the notice itself is the advice.
  Fun::Log("HomePageUI: age advice");
}

void HomePageUI::ShowAgeAdvice(bool shown, std::function<void()> onAdvice) {
  ScreenParts::SetActive(btnAgeReminding, shown);
  ScreenParts::SetActive(objGameZhongGao, shown);
  if (onAdvice) ScreenParts::OnClick(btnAgeReminding, std::move(onAdvice));
}

void HomePageUI::RegisterPrefabType() {
  ScreenParts::Register<HomePageUI>("HomePageUI", {{"btnStart", &HomePageUI::btnStart},
                                                   {"btnSetting", &HomePageUI::btnSetting},
                                                   {"btnGallery", &HomePageUI::btnGallery},
                                                   {"btnAgeReminding", &HomePageUI::btnAgeReminding},
                                                   {"objGameZhongGao", &HomePageUI::objGameZhongGao}});
}

}  // namespace parlor
