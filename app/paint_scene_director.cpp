#include "app/paint_scene_director.h"

#include "app/game_scene.h"
#include "data/config_mgr.h"
#include "data/level_config_data.h"
#include "kit/game_root.h"
#include "kit/ui_mgr.h"
#include "kit/util.h"
#include "platform/base/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/tween_service.h"
#include "play/level_run.h"
#include "screens/home_page_ui.h"
#include "screens/main_ui.h"
#include "stage/canvas_controller.h"
#include "stage/character_scene.h"
#include "stage/role_bg_control.h"

namespace parlor {
namespace {

eng::Color FromBytes(const std::vector<int>& rgb) {
  // A list with fewer than three numbers gives white instead of reading past its end; numbers
  // after the third are ignored.
  if (rgb.size() < 3) return eng::Color::White();
  return eng::Color::FromBytes(static_cast<float>(rgb[0]), static_cast<float>(rgb[1]), static_cast<float>(rgb[2]));
}

}  // namespace

std::optional<SceneRegistry::Builder> PaintSceneDirector::MakeBuilder(int level, std::string& error) {
  std::optional<LevelConfigData> record = LoadPackedLevel(level, error);
  if (!record) {
    error = "--level: " + error;
    return std::nullopt;
  }
  return [level](eng::World& world) {
    BuildGameScene(world);
    LevelRun::Main().SetLevelOverride(level);
    eng::GameObject::Create("PaintScene")->AddComponent<PaintSceneDirector>()->levelIndex = level;
  };
}

void PaintSceneDirector::Start() { StartRoutine(Play()); }

eng::Routine PaintSceneDirector::Play() {
  co_await eng::WaitUntil{[] {
    GameRoot* root = GameRoot::Ins.Get();
    return !root || root->StartupFinished();
  }};
  CanvasController* stage = CanvasController::Ins.Get();
  const LevelConfigData* level = ConfigMgr::Ins().LevelRecord(levelIndex);
  if (!stage || !level || !stage->curLevelBase) {
    eng::Log::Error("paint scene: the stage or level " + std::to_string(levelIndex) + " is missing");
    co_return;
  }
  const eng::Color mixed = FromBytes(level->TargetColor), shading = FromBytes(level->YinYingColor);
  if (UIMgr* ui = UIMgr::Ins.Get()) ui->OnClose<HomePageUI>();
  LevelRun::Main().CommitMix({mixed, shading, 100});
  if (RoleBGControl* bg = RoleBGControl::Ins.Get()) bg->SetCurBgColor(Util::ToColor(RoleBGControl::kUnlockColor));
  stage->ShowCharacter();
  eng::GameObject* base = stage->curLevelBase.Get();
  base->SetActive(false);
  // From just off the right edge, as the unlock screen slides her in.
  base->SetLocalPosition({14, 0, 0});
  co_await eng::WaitSeconds{0.5f};
  base->SetActive(true);
  eng::TweenService::Main().LocalMove(base, {0, 0, 0}, 0.5f);
  co_await eng::WaitSeconds{2.f};
  if (RoleBGControl* bg = RoleBGControl::Ins.Get()) bg->RandomRoleBGColor();
  if (UIMgr* ui = UIMgr::Ins.Get()) ui->OnOpen<MainUI>();
  eng::Log::Info("paint scene: level " + std::to_string(levelIndex) + " (" + level->Type + ") starts painting");
  stage->CreatePaintingTool();
}

}  // namespace parlor
