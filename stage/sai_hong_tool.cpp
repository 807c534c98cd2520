#include "stage/sai_hong_tool.h"

#include "data/gp_localize_mgr.h"
#include "kit/audio_manager.h"
#include "platform/input/input.h"
#include "platform/scene/tween_service.h"
#include "stage/canvas_controller.h"
#include "stage/paint_sound.h"
#include "stage/stage_input_gate.h"

namespace parlor {
namespace {

StageScreens* Screens() {
  CanvasController* stage = CanvasController::Ins.Get();
  return stage ? &stage->Screens() : nullptr;
}

void Tints(const LayerRef& layer, eng::Color color) {
  eng::SpriteRenderer* sprite = layer.Get();
  if (!sprite) return;
  sprite->SetColor(color);
  if (sprite->GetMaterial()) sprite->GetMaterial()->SetColor("_Color", color);
}

}  // namespace

void SaiHongTool::InitTool(ArgTuplePtr tuple) {
  ToolBase::InitTool(tuple);
  gameObject()->SetLocalScale({-1.5f, 1.5f, 1.5f});
  if (tuple)
    if (const eng::Color* mixed = tuple->Get<eng::Color>(0)) colorBeiJing = *mixed;
  // The painted blush takes the place of the printed one the level would show.
  if (layer) SetShown(layer->saihong, false);
  MoveIn();
  // The cheeks sit a little low on the screen, so that zoomed out less her clothes still reach its bottom.
  if (layer)
    FocusOnLayer(layer->saihongBeiJing, 2, [this] { LoadDotLinePieces(layer->saihongBeiJing, false); }, false, false,
                 {0, -2, 0});
  // Both cheeks fit on the screen with room round them.
  FocusResize(2.f, 2, [] {
    GPLocalizeMgr* texts = GPLocalizeMgr::Ins.Get();
    if (CanvasController* stage = CanvasController::Ins.Get())
      stage->Screens().OpenStepsDescription(texts ? texts->GetLocalizedValue("ID_440") : "ID_440");
  });
}

void SaiHongTool::MoveIn() {
  PlayAnimation("open", false);
  if (eng::SkeletonAnimation* animation = toolAnimation.Get()) animation->SetTimeScale(0);
  gameObject()->SetPosition(startPos);
  Track(eng::TweenService::Main().Move(gameObject(), endPos, 1).OnComplete(Guarded([this] {
    if (eng::SkeletonAnimation* animation = toolAnimation.Get()) animation->SetTimeScale(1);
    if (AudioManager* audio = AudioManager::Ins.Get(); audio && Sound(0)) audio->PlayAudioEffect(Sound(0));
    IsCanDrag = true;
    if (!layer) return;
    if (DrawableExt* s = drawable_BeiJing.Get()) s->InitPaint(layer->saihongBeiJing.Get());
    Tints(layer->saihongBeiJing, colorBeiJing);
  })));
}

void SaiHongTool::AbandonStroke() {
  if (!isDragging) return;
  if (StageScreens* screens = Screens(); screens && screens->GuidePanelOpen()) screens->CloseGuidePanel();
  PaintSound::Stop();
  isDragging = false;
  PlayAnimation("idle", true);
}

void SaiHongTool::Update() {
  // A tool on its way out (the stage was cleared this frame) takes no touch and judges nothing.
  if (gameObject()->IsDestroying()) return;
  // A dialog over the stage or a tool on the move ends the stroke: its release would never be seen.
  if (!IsCanDrag || !StageInputGate::GetMouseButtonOnUse) {
    AbandonStroke();
    return;
  }
  StageScreens* screens = Screens();
  if (eng::Input::PointerDown() && StageInputGate::IsPointerOverUIObject()) {
    if (screens) screens->OpenGuidePanel("SaiHong");
    isDragging = true;
    BeginStroke();
    PlayAnimation("action1", true);
  }
  if (eng::Input::PointerUp() && screens) screens->CloseGuidePanel();
  Drag();
}

void SaiHongTool::Drag() {
  if (eng::Input::PointerHeld() && isDragging) {
    const eng::Vec3 pointer = PointerWorld(), at = gameObject()->Position();
    const eng::Vec2 lift = PointerLift({DragOffset.x, DragOffset.y});
    gameObject()->SetPosition({pointer.x + lift.x, pointer.y + lift.y, at.z});
    if (DrawableExt* s = drawable_BeiJing.Get()) s->UpdatePaintByMousePos({-lift.x, -lift.y});
    DragAreaControl();
    PaintSound::Keep(Sound(1));
  }
  if (eng::Input::PointerUp() && isDragging) {
    PaintSound::Stop();
    isDragging = false;
    PlayAnimation("idle", true);
    DrawableExt* base = drawable_BeiJing.Get();
    if (!base || !base->JudgeWin()) return;
    MoveOut();
  }
}

void SaiHongTool::MoveOut() {
  ClearDotLineRect();
  IsCanDrag = false;
  Track(eng::TweenService::Main().Move(gameObject(), startPos, 1).OnComplete(Guarded([this] {
    FocusReset(1, nullptr);
    if (AudioManager* audio = AudioManager::Ins.Get(); audio && Sound(2)) audio->PlayAudioEffect(Sound(2));
    if (CanvasController* stage = CanvasController::Ins.Get()) stage->OnPaintingDone();
    gameObject()->Destroy();
  })));
}

}  // namespace parlor
