#include "app/game_view_links.h"

#include "kit/ui_mgr.h"
#include "kit/util.h"
#include "mixing/mix_color_ui.h"
#include "platform/content/resources.h"
#include "platform/world2d/camera.h"
#include "stage/canvas_controller.h"
#include "stage/capture_still_image.h"
#include "stage/character_cheer.h"
#include "stage/role_bg_control.h"
#include "stage/stage_input_gate.h"
#include "stage/tool_base.h"
#include "stage/wink_mgr.h"

namespace parlor {
namespace {

// The stage's scale: world units are 128 canvas pixels.
constexpr float kCanvasPixelsPerUnit = 128;
constexpr float kFinishCameraY = -2.5f;
constexpr eng::Vec3 kCameraRest{0, 0, -10};

CanvasController* Stage() { return CanvasController::Ins.Get(); }

eng::GameObject* CameraObject() {
  CanvasController* stage = Stage();
  eng::Camera* camera = stage ? stage->mainCamera.Get() : nullptr;
  return camera ? camera->gameObject() : nullptr;
}

}  // namespace

void GameViewLinks::StartGame() {
  if (CanvasController* stage = Stage()) stage->StartGame();
}

bool GameViewLinks::HasTool() {
  CanvasController* stage = Stage();
  eng::GameObject* parent = stage ? stage->toolParent.Get() : nullptr;
  if (!parent) return false;
  for (size_t i = 0; i < parent->ChildCount(); ++i)
    if (!parent->Child(i)->IsDestroying()) return true;
  return false;
}

std::string GameViewLinks::CharacterName() {
  CanvasController* stage = Stage();
  eng::GameObject* root = stage ? stage->curCharacterT.Get() : nullptr;
  return root ? root->Name() : std::string();
}

bool GameViewLinks::AccessoryStepsReady() {
  CanvasController* stage = Stage();
  if (!stage || !stage->charDescModel.steps || stage->charDescModel.steps->empty()) return false;
  for (const std::string& step : *stage->charDescModel.steps)
    if (!eng::Resources::Exists("Tool/" + step, ".prefab.json")) return false;
  return true;
}

void GameViewLinks::ShowAtHome() {
  CanvasController* stage = Stage();
  if (!stage) return;
  stage->SetLevelBaseRest(CanvasController::kHomeScale, {0, 0, 0}, true);
  // The home page has the stage's own backdrop, as at the start.
  eng::Camera* camera = stage->mainCamera.Get();
  if (RoleBGControl* backgrounds = RoleBGControl::Ins.Get(); backgrounds && camera)
    backgrounds->SetCurBgColor(camera->Background());
}

void GameViewLinks::ShowCharacter(float localX) {
  CanvasController* stage = Stage();
  if (!stage) return;
  stage->ShowCharacter();
  if (eng::GameObject* base = stage->curLevelBase.Get()) {
    eng::TweenService::Main().KillTweensOf(base);
    base->SetLocalPosition({localX / kCanvasPixelsPerUnit, 0, 0});
  }
}

void GameViewLinks::SlideCharacterIn(float seconds) {
  CanvasController* stage = Stage();
  eng::GameObject* base = stage ? stage->curLevelBase.Get() : nullptr;
  if (!base) return;
  base->SetActive(true);
  eng::TweenService::Main().LocalMove(base, {0, 0, 0}, seconds);
}

bool GameViewLinks::CreatePaintingTool() {
  CanvasController* stage = Stage();
  return stage && stage->CreatePaintingTool() != nullptr;
}

namespace {
ToolBase* PaintingTool() {
  CanvasController* stage = Stage();
  return stage ? stage->paintingTool.Get() : nullptr;
}
}  // namespace

bool GameViewLinks::PaintingUnderWay() {
  ToolBase* tool = PaintingTool();
  return tool && tool->Painting();
}

std::size_t GameViewLinks::PaintUndoDepth() {
  ToolBase* tool = PaintingTool();
  return tool ? tool->UndoDepth() : 0;
}

bool GameViewLinks::UndoPaintStroke() {
  ToolBase* tool = PaintingTool();
  return tool && tool->UndoStroke();
}

void GameViewLinks::ClearPaintStep() {
  if (ToolBase* tool = PaintingTool()) tool->ClearStep();
}

void GameViewLinks::ClearStageForNextLevel() {
  if (CanvasController* stage = Stage()) stage->ClearStageForNextLevel();
}

void GameViewLinks::OnBackToMain() {
  if (CanvasController* stage = Stage()) stage->OnBackToMain();
}

void GameViewLinks::SetBackgroundColor(const char* hex) {
  if (RoleBGControl* backgrounds = RoleBGControl::Ins.Get()) backgrounds->SetCurBgColor(Util::ToColor(hex));
}

void GameViewLinks::RandomBackground() {
  if (RoleBGControl* backgrounds = RoleBGControl::Ins.Get()) backgrounds->RandomRoleBGColor();
}

void GameViewLinks::CancelBackground() {
  if (RoleBGControl* backgrounds = RoleBGControl::Ins.Get()) backgrounds->CancelBGImage();
}

void GameViewLinks::FocusFinish(float seconds) {
  eng::GameObject* camera = CameraObject();
  if (!camera) return;
  const eng::Vec3 at = camera->Position();
  eng::TweenService::Main().Move(camera, {at.x, kFinishCameraY, at.z}, seconds);
}

void GameViewLinks::UnfocusFinish(float seconds) {
  if (eng::GameObject* camera = CameraObject()) eng::TweenService::Main().LocalMove(camera, kCameraRest, seconds);
}

void GameViewLinks::StopWink() { WinkMgr::Ins().StopWink(); }
void GameViewLinks::Cheer() { CharacterCheer::Play(); }

bool GameViewLinks::StageTakesTouches() { return StageInputGate::GetMouseButtonOnUse; }

void GameViewLinks::SetStageTakesTouches(bool open) { StageInputGate::GetMouseButtonOnUse = open; }

bool GameViewLinks::CapturePhoto(int width, int height, CaptureDone done) {
  CaptureStillImage* capture = CaptureStillImage::Ins.Get();
  return capture && capture->Capture(width, height, std::move(done));
}

bool GameViewLinks::CaptureFace(int level, CaptureDone done) {
  CanvasController* stage = Stage();
  return stage && faces_.Capture(*stage, level, std::move(done));
}

void GameViewLinks::OpenBoard() {
  if (UIMgr* ui = UIMgr::Ins.Get()) ui->OnOpen<MixColorUI>();
}

bool GameViewLinks::BoardOpen() {
  UIMgr* ui = UIMgr::Ins.Get();
  MixColorUI* board = ui ? ui->GetUI<MixColorUI>() : nullptr;
  return board && board->activeSelf();
}

}  // namespace parlor
