#include "screens/stage_link.h"

#include "config/level_config_data.h"
#include "core/ui_mgr.h"
#include "screens/level_road.h"
#include "screens/home_page_ui.h"
#include "screens/main_ui.h"
#include "screens/tool_select_panel.h"

namespace parlor {
namespace {

int score = 0;
int stepIndex = 0;

}  // namespace

int StageLink::CurScore() { return score; }
void StageLink::SetCurScore(int value) { score = value; }
int StageLink::CurStepIndex() { return stepIndex; }
void StageLink::SetCurStepIndex(int index) { stepIndex = index; }
void StageLink::StartGame() {}
void StageLink::ShowCharacter(float) {}
void StageLink::SlideCharacterIn(float) {}
void StageLink::SetBackgroundColor(const char*) {}
void StageLink::RandomBackground() {}
void StageLink::CancelBackground() {}
void StageLink::ShowBanner() {}
void StageLink::FocusFinish(float) {}
void StageLink::UnfocusFinish(float) {}
bool StageLink::CreatePaintingTool(ArgTuplePtr) {
  // Until the stage paints, the painting step ends as soon as it starts.
  const LevelConfigData* level = LevelRoad::CurrentLevel();
  if (MainUI* main = MainUI::Ins.Get()) main->ShowPaintingDone(level && level->IsOpenZhuangShi == 1);
  return false;
}
void StageLink::ClearStageForNextLevel() {
  if (UIMgr* ui = UIMgr::Ins.Get()) ui->OnClose<ToolSelectPanel>();
}

void StageLink::OnBackToMain() {
  ClearStageForNextLevel();
  if (UIMgr* ui = UIMgr::Ins.Get()) {
    ui->OnClose<MainUI>();
    ui->OnOpen<HomePageUI>();
  }
}

}  // namespace parlor
