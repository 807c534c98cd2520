#include "app/game_stage_screens.h"

#include "ads/ad_mgr.h"
#include "ads/da_dian_event_mgr.h"
#include "kit/ui_mgr.h"
#include "kit/util.h"
#include "mixing/mix_color_ui.h"
#include "play/level_run.h"
#include "screens/guide_panel_ui.h"
#include "screens/home_page_ui.h"
#include "screens/main_ui.h"
#include "screens/steps_description_ui.h"
#include "screens/task_ui.h"
#include "screens/tips_mgr_ui.h"
#include "screens/tool_select_panel.h"
#include "stage/canvas_controller.h"

namespace parlor {
namespace {

UIMgr* Screens() { return UIMgr::Ins.Get(); }

}  // namespace

void GameStageScreens::OpenStartScreens() {
  // The ad events name the step the stage is on.
  DaDianEventMgr::SetCurStepIndexSource([] { return CanvasController::Ins.Get() ? LevelRun::Main().Step() : 0; });
  // The game hears the ads manager's events from before the home page; ads and analytics start once it is up.
  AdMgr::Ins().InitAdsCallback();
  // The stage's overlay that keeps touches off everything while it is up.
  Util::rayMaskHandler = [](bool on) {
    CanvasController* stage = CanvasController::Ins.Get();
    if (eng::GameObject* mask = stage ? stage->RayMask.Get() : nullptr) mask->SetActive(on);
  };
  if (UIMgr* ui = Screens()) {
    // The main screen is made now and waits hidden behind the home page until a level needs it.
    ui->OnOpen<MainUI>();
    ui->OnClose<MainUI>();
    ui->OnOpen<HomePageUI>();
    ui->OnOpen<TipsMgrUI>();
  }
  AdMgr::Ins().InitAds();
}

void GameStageScreens::OpenHomePage() {
  UIMgr* ui = Screens();
  if (!ui) return;
  // Whatever of the level is still up goes with it.
  ui->OnClose<MainUI>();
  ui->OnClose<TaskUI>();
  ui->OnClose<MixColorUI>();
  ui->OnClose<GuidePanelUI>();
  ui->OnClose<StepsDescriptionUI>();
  ui->OnOpen<HomePageUI>();
}

void GameStageScreens::CloseToolSelectPanel() {
  if (UIMgr* ui = Screens()) ui->OnClose<ToolSelectPanel>();
}

void GameStageScreens::OpenToolSelectPanel(const std::vector<std::string>& variants, const std::string& toolName,
                                           std::function<void(int)> onSelect) {
  UIMgr* ui = Screens();
  ToolSelectPanel* panel = ui ? ui->OnOpen<ToolSelectPanel>(MakeArgs(variants, toolName, true)) : nullptr;
  if (!panel) return;
  // Accessory tools pile up under the tool parent; only the newest one answers the cards.
  panel->toolName = toolName;
  panel->callback = std::move(onSelect);
}

void GameStageScreens::OpenMainForStep(int, bool btnNextStep, bool btnLastStep, bool btnGoFinishUI) {
  UIMgr* ui = Screens();
  MainUI* main = ui ? ui->OnOpen<MainUI>() : nullptr;
  if (!main) return;
  main->SetStepButtons(btnNextStep, btnLastStep, btnGoFinishUI);
  main->UpdateTitle();
}

void GameStageScreens::ShowPaintingDoneButton(bool btnGoZhuangShi) {
  // The painting instruction no longer applies once the painting is done.
  if (UIMgr* ui = Screens()) ui->OnClose<StepsDescriptionUI>();
  if (MainUI* main = MainUI::Ins.Get()) main->ShowPaintingDone(btnGoZhuangShi);
}

void GameStageScreens::OpenStepsDescription(const std::string& text) {
  if (UIMgr* ui = Screens()) ui->OnOpen<StepsDescriptionUI>(MakeArgs(text));
}

void GameStageScreens::OpenGuidePanel(const std::string& kind) {
  if (UIMgr* ui = Screens()) ui->OnOpen<GuidePanelUI>(MakeArgs(kind));
}

void GameStageScreens::CloseGuidePanel() {
  if (UIMgr* ui = Screens()) ui->OnClose<GuidePanelUI>();
}

bool GameStageScreens::GuidePanelOpen() const {
  UIMgr* ui = Screens();
  GuidePanelUI* panel = ui ? ui->GetUI<GuidePanelUI>() : nullptr;
  return panel && panel->activeSelf();
}

}  // namespace parlor
