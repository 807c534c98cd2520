/*
 * Plays a short timed scene between colour mixing and the main screen. Opening stores the score
 * and starts the routine that brings the character in, then closes this screen and opens the next.
 * Closing is more than tidying up: it creates the painting tool from the arguments kept at
 * opening.
 */
#include "screens/unlock_ui.h"

#include "ads/da_dian_event_mgr.h"
#include "ads/event_catalogue.h"
#include "core/ui_mgr.h"
#include "screens/level_road.h"
#include "screens/main_ui.h"
#include "screens/stage_link.h"

namespace parlor {

void UnlockUI::OnInit() {
  BaseUI::OnInit();
  gameObject()->SetLocalPosition({0, 0, 0});
}

void UnlockUI::OnOpen(ArgTuplePtr args) {
  BaseUI::OnOpen(args);
  tuple = std::move(args);
  const int* percentage = tuple ? tuple->Get<int>(2) : nullptr;
  StageLink::SetCurScore(percentage ? *percentage : 0);
  // A sequence left from an earlier opening would close this one too soon.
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
  // The hold starts together with the 0.5 s slide, so she stands still for about 1.5 s and the
  // screen closes 2.5 s after opening.
  co_await eng::WaitSeconds{kHoldSeconds};
  UIMgr* ui = UIMgr::Ins.Get();
  if (!ui) co_return;
  ui->OnClose<UnlockUI>();
  ui->OnOpen<MainUI>(MakeArgs(true));
}

void UnlockUI::StartColor() {
  StageLink::CreatePaintingTool(tuple);
  DaDianEventMgr::LogCustomEvent(EventCatalogue::kStepStart, EventCatalogue::kLevelId, LevelRoad::CurLevelIndex(),
                                 EventCatalogue::kStep1, EventCatalogue::kColouringStep);
}

void UnlockUI::OnClose() {
  StartColor();
  StageLink::RandomBackground();
  StageLink::ShowBanner();
  BaseUI::OnClose();
}

void UnlockUI::RegisterPrefabType() { ScreenParts::Register<UnlockUI>("UnlockUI", {{"banner", &UnlockUI::banner}}); }

}  // namespace parlor
