#include "screens/unlock_ui.h"

#include "ads/da_dian_event_mgr.h"
#include "ads/event_catalogue.h"
#include "kit/ui_mgr.h"
#include "play/level_run.h"
#include "screens/main_ui.h"
#include "screens/stage_link.h"

namespace parlor {

void UnlockUI::OnInit() {
  BaseUI::OnInit();
  gameObject()->SetLocalPosition({0, 0, 0});
}

void UnlockUI::OnOpen(ArgTuplePtr args) {
  BaseUI::OnOpen(std::move(args));
  StopAllRoutines();
  StartRoutine(UnlockAnim());
  StageLink::SetBackgroundColor("e8e8e8");
  ScreenParts::SetScale(banner, 0);
  ScreenParts::ScaleTo(banner, 1, kSlideSeconds, eng::Ease::OutBack);
}

eng::Routine UnlockUI::UnlockAnim() {
  StageLink::ShowCharacter(kOffStageX);
  co_await eng::WaitSeconds{kWaitSeconds};
  StageLink::SlideCharacterIn(kSlideSeconds);
  co_await eng::WaitSeconds{kHoldSeconds};
  UIMgr* ui = UIMgr::Ins.Get();
  if (!ui) co_return;
  ui->OnClose<UnlockUI>();
  ui->OnOpen<MainUI>(MakeArgs(true));
}

void UnlockUI::StartColor() {
  StageLink::CreatePaintingTool();
  LevelRun::Main().StartColouring();
}

void UnlockUI::OnClose() {
  StartColor();
  StageLink::RandomBackground();
  StageLink::ShowBanner();
  BaseUI::OnClose();
}

void UnlockUI::RegisterPrefabType() { ScreenParts::Register<UnlockUI>("UnlockUI", {{"banner", &UnlockUI::banner}}); }

}  // namespace parlor
