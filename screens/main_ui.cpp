#include "screens/main_ui.h"

#include "ads/da_dian_event_mgr.h"
#include "ads/event_catalogue.h"
#include "kit/fun.h"
#include "kit/ui_mgr.h"
#include "platform/ui/button.h"
#include "play/level_run.h"
#include "play/progress.h"
#include "screens/guide_panel_ui.h"
#include "screens/level_road.h"
#include "screens/quit_game_ui.h"
#include "screens/role_finish_ui.h"
#include "screens/setting_ui.h"
#include "screens/steps_description_ui.h"
#include "screens/tool_select_panel.h"
#include "screens/view_links.h"

namespace parlor {

void MainUI::OnInit() {
  BaseUI::OnInit();
  // Lets code such as the stage's painting-done call reach this screen without going through the
  // manager.
  Ins = this;
  SetIsCache(true);
  gameObject()->SetLocalPosition({0, 0, 0});
  ScreenParts::OnClick(btnSetting, [this] { OnClickSettingBtn(); });
  ScreenParts::OnClick(btnHome, [this] { OnClickBackBtn(); });
  ScreenParts::OnClick(btnNextStep, [this] { OnClickBtnNextStep(); });
  ScreenParts::OnClick(btnLastStep, [this] { OnClicBtnLastStep(); });
  ScreenParts::OnClick(btnGoFinishUI, [this] { OnClickGoFinish(); });
  ScreenParts::OnClick(btnGoZhuangShi, [this] { OnClickGoZhuangShi(); });
  ScreenParts::OnClick(btnUndo, [this] { OnClickUndoBtn(); });
  ScreenParts::OnClick(btnClear, [this] { OnClickClearBtn(); });
  // Both stay hidden until Update finds painting under way.
  ScreenParts::SetActive(btnUndo, false);
  ScreenParts::SetActive(btnClear, false);
  // Must be read before ShowPaintingDone can move the button, since SetStepButtons later restores
  // this height.
  stepRowY_ = ScreenParts::Anchored(btnGoFinishUI).y;
}

void MainUI::Update() {
  // The painting tool comes, switches eyes and leaves on its own; the buttons follow it.
  const bool painting = ViewLinks::Current().PaintingUnderWay();
  ScreenParts::SetActive(btnUndo, painting);
  ScreenParts::SetActive(btnClear, painting);
  if (!painting) return;
  if (eng::Button* undo = ScreenParts::Button(btnUndo))
    undo->SetInteractable(ViewLinks::Current().PaintUndoDepth() > 0);
}

void MainUI::OnClickUndoBtn() {
  if (!ViewLinks::Current().UndoPaintStroke()) Fun::Log("MainUI: no stroke to take back");
}

void MainUI::OnClickClearBtn() { ViewLinks::Current().ClearPaintStep(); }

void MainUI::OnOpen(ArgTuplePtr tuple) {
  BaseUI::OnOpen(tuple);
  // The flag is optional: opened without arguments or with false, the top and bottom blocks stay
  // where they are.
  const bool* fly = tuple ? tuple->Get<bool>(0) : nullptr;
  if (fly && *fly) FlyInto();
}

void MainUI::FlyInto() {
  if (!restKnown_) {
    topRest_ = ScreenParts::Anchored(topViewTrans);
    bottomRest_ = ScreenParts::Anchored(bottomViewTrans);
    restKnown_ = true;
  }
  ScreenParts::Kill(topViewTrans);
  ScreenParts::Kill(bottomViewTrans);
  ScreenParts::SetAnchored(topViewTrans, {0, 600});
  ScreenParts::SetAnchored(bottomViewTrans, {0, -600});
  HoldTapsWhile(ScreenParts::MoveTo(topViewTrans, topRest_, kFlySeconds));
  HoldTapsWhile(ScreenParts::MoveTo(bottomViewTrans, bottomRest_, kFlySeconds));
}

// Steps count from 0 in code and from 1 on screen: index 0 with "Step {0}" gives "Step 1". Text
// without the placeholder is returned unchanged, and an empty translation falls back to the
// English pattern.
std::string MainUI::TitleFor(int stepIndex) {
  std::string format = ScreenParts::Localized("ID_109");
  if (format.empty()) format = "Step {0}";
  const size_t at = format.find("{0}");
  if (at == std::string::npos) return format;
  return format.replace(at, 3, std::to_string(stepIndex + 1));
}

void MainUI::UpdateTitle() {
  ScreenParts::SetActive(txtTitle, true);
  // The words sit on the ribbon's label.
  eng::GameObject* title = txtTitle.Get();
  eng::GameObject* label = title ? title->Find("Label") : nullptr;
  ScreenParts::SetText(label ? ScreenParts::Ref(label) : txtTitle, TitleFor(LevelRun::Main().Step()));
}

void MainUI::SetStepButtons(bool next, bool last, bool finish) {
  ScreenParts::SetActive(btnNextStep, next);
  ScreenParts::SetActive(btnLastStep, last);
  ScreenParts::SetActive(btnGoFinishUI, finish);
  // Puts the button back in the step row, as ShowPaintingDone may have raised or lowered it; only
  // the height changes.
  ScreenParts::SetAnchored(btnGoFinishUI, {ScreenParts::Anchored(btnGoFinishUI).x, stepRowY_});
}

// Offers one way on: the accessories button if accessories follow, otherwise the finish button.
// Both are moved to the painting-done height first, keeping their own x, so whichever shows is in
// place.
void MainUI::ShowPaintingDone(bool accessoriesFollow) {
  for (const ScreenParts::Ref& wayOn : {btnGoZhuangShi, btnGoFinishUI})
    ScreenParts::SetAnchored(wayOn, {ScreenParts::Anchored(wayOn).x, kPaintingDoneY});
  ScreenParts::SetActive(btnGoZhuangShi, accessoriesFollow);
  if (!accessoriesFollow) ScreenParts::SetActive(btnGoFinishUI, true);
}

void MainUI::OnClickBtnNextStep() {
  LevelRun::Main().SetStep(LevelRun::Main().Step() + 1);
  ViewLinks::Current().StartGame();
}

void MainUI::OnClicBtnLastStep() {
  LevelRun::Main().SetStep(LevelRun::Main().Step() - 1);
  ViewLinks::Current().StartGame();
}

void MainUI::OnClickGoZhuangShi() {
  ScreenParts::SetActive(btnGoZhuangShi, false);
  // A game without the accessory tools goes straight on to the level's end.
  if (!ViewLinks::Current().AccessoryStepsReady()) {
    Fun::LogWarning("MainUI: the accessory tools are not in this game yet; the level ends here");
    if (UIMgr* ui = UIMgr::Ins.Get()) ui->OnClose<GuidePanelUI>();
    OnClickGoFinish();
    return;
  }
  if (UIMgr* ui = UIMgr::Ins.Get()) ui->OnClose<GuidePanelUI>();
  LevelRun::Main().SetStep(0);
  ViewLinks::Current().StartGame();
  DaDianEventMgr::LogCustomEvent(EventCatalogue::kMenuButton, EventCatalogue::kButtonId,
                                 EventCatalogue::kGoToAccessoriesButton);
  LevelRun::Main().StartAccessories();
  // The accessory choices of the previous level are forgotten.
  Progress::Main().ForgetAccessoryChoices("juese_03", {"yifu", "toufa", "toushi", "xianglian", "erhuan"});
}

void MainUI::OnClickGoFinish() {
  ScreenParts::SetActive(txtTitle, false);
  ScreenParts::SetActive(btnLastStep, false);
  ScreenParts::SetActive(btnGoFinishUI, false);
  UIMgr* ui = UIMgr::Ins.Get();
  if (!ui) return;
  // The tool choice and the step's instruction belong to the steps, so they close before the
  // finish screen opens.
  ui->OnClose<ToolSelectPanel>();
  ui->OnClose<StepsDescriptionUI>();
  ui->OnOpen<RoleFinishUI>();
}

void MainUI::OnClickSettingBtn() {
  if (UIMgr* ui = UIMgr::Ins.Get()) ui->OnOpen<SettingUI>();
}

void MainUI::OnClickBackBtn() {
  if (UIMgr* ui = UIMgr::Ins.Get()) ui->OnOpen<QuitGameUI>();
}

void MainUI::RegisterPrefabType() {
  // Every part used by the methods above is paired here with its field under the same name.
  ScreenParts::Register<MainUI>("MainUI", {{"btnNextStep", &MainUI::btnNextStep},
                                           {"btnLastStep", &MainUI::btnLastStep},
                                           {"btnGoZhuangShi", &MainUI::btnGoZhuangShi},
                                           {"btnGoFinishUI", &MainUI::btnGoFinishUI},
                                           {"btnSetting", &MainUI::btnSetting},
                                           {"btnHome", &MainUI::btnHome},
                                           {"txtTitle", &MainUI::txtTitle},
                                           {"topViewTrans", &MainUI::topViewTrans},
                                           {"bottomViewTrans", &MainUI::bottomViewTrans},
                                           {"btnUndo", &MainUI::btnUndo},
                                           {"btnClear", &MainUI::btnClear}});
}

}  // namespace parlor
