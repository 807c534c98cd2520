#include "screens/unlock_ui.h"

#include "ads/da_dian_event_mgr.h"
#include "ads/event_catalogue.h"
#include "kit/ui_mgr.h"
#include "play/level_run.h"
#include "screens/main_ui.h"
#include "screens/view_links.h"

namespace parlor {

void UnlockUI::OnInit() {
  BaseUI::OnInit();
  gameObject()->SetLocalPosition({0, 0, 0});
}

void UnlockUI::OnOpen(ArgTuplePtr args) {
  BaseUI::OnOpen(std::move(args));
  StopAllRoutines();
  StartRoutine(UnlockAnim());
  ViewLinks::Current().SetBackgroundColor("e8e8e8");
  ScreenParts::SetScale(banner, 0);
  ScreenParts::ScaleTo(banner, 1, kSlideSeconds, eng::Ease::OutBack);
}

eng::Routine UnlockUI::UnlockAnim() {
  ViewLinks::Current().ShowCharacter(kOffStageX);
  co_await eng::WaitSeconds{kWaitSeconds};
  ViewLinks::Current().SlideCharacterIn(kSlideSeconds);
  co_await eng::WaitSeconds{kHoldSeconds};
  UIMgr* ui = UIMgr::Ins.Get();
  if (!ui) co_return;
  ui->OnClose<UnlockUI>();
  ui->OnOpen<MainUI>(MakeArgs(true));
}

void UnlockUI::StartColor() {
  ViewLinks::Current().CreatePaintingTool();
  LevelRun::Main().StartColouring();
}

void UnlockUI::OnClose() {
  StartColor();
  ViewLinks::Current().RandomBackground();
  BaseUI::OnClose();
}

void UnlockUI::RegisterPrefabType() { ScreenParts::Register<UnlockUI>("UnlockUI", {{"banner", &UnlockUI::banner}}); }

}  // namespace parlor
