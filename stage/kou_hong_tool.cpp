#include "stage/kou_hong_tool.h"

#include "data/gp_localize_mgr.h"
#include "kit/audio_manager.h"
#include "platform/input/input.h"
#include "platform/scene/tween_service.h"
#include "stage/canvas_controller.h"
#include "stage/paint_sound.h"
#include "stage/stage_input_gate.h"

namespace parlor {
namespace {

void Tints(const LayerRef& layer, eng::Color color) {
  eng::SpriteRenderer* sprite = layer.Get();
  if (!sprite) return;
  sprite->SetColor(color);
  if (sprite->GetMaterial()) sprite->GetMaterial()->SetColor("_Color", color);
}

StageScreens* Screens() {
  CanvasController* stage = CanvasController::Ins.Get();
  return stage ? &stage->Screens() : nullptr;
}

}  // namespace

void KouHongTool::InitTool(ArgTuplePtr tuple) {
  ToolBase::InitTool(tuple);
  // The negative x scale mirrors the tool.
  gameObject()->SetLocalScale({-1.5f, 1.5f, 1.5f});
  if (tuple) {
    // A colour missing from the tuple leaves its field as it was.
    if (const eng::Color* mixed = tuple->Get<eng::Color>(0)) colorBeiJing = *mixed;
    if (const eng::Color* shading = tuple->Get<eng::Color>(1)) colorYinYing = *shading;
  }
  MoveIn();
  if (layer) FocusOnLayer(layer->kouhongBeiJing, 2, nullptr, true, false, {0, 0, 0});
  FocusResize(2.5f, 2, [] {
    // Without a localize manager the banner shows the key itself.
    GPLocalizeMgr* texts = GPLocalizeMgr::Ins.Get();
    if (StageScreens* screens = Screens())
      screens->OpenStepsDescription(texts ? texts->GetLocalizedValue("ID_141") : "ID_141");
  });
}

void KouHongTool::MoveIn() {
  PlayAnimation("open", false);
  // Time scale 0 holds "open" still during the slide; the arrival callback lets it run.
  if (eng::SkeletonAnimation* animation = toolAnimation.Get()) animation->SetTimeScale(0);
  gameObject()->SetPosition(startPos);
  Track(eng::TweenService::Main().Move(gameObject(), endPos, 1).OnComplete(Guarded([this] {
    if (eng::SkeletonAnimation* animation = toolAnimation.Get()) animation->SetTimeScale(1);
    if (AudioManager* audio = AudioManager::Ins.Get(); audio && Sound(0)) audio->PlayAudioEffect(Sound(0));
    IsCanDrag = true;
    if (!layer) return;
    if (DrawableExt* s = drawable_BeiJing.Get()) s->InitPaint(layer->kouhongBeiJing.Get());
    if (DrawableExt* s = drawable_YinYing.Get()) s->InitPaint(layer->kouhongYinYing.Get());
    if (DrawableExt* s = drawable_GaoGuang.Get()) s->InitPaint(layer->kouhongGaoGuang.Get());
    // Only base and shadow take the mixed colours; the highlight is not tinted here.
    Tints(layer->kouhongBeiJing, colorBeiJing);
    Tints(layer->kouhongYinYing, colorYinYing);
  })));
}

void KouHongTool::AbandonStroke() {
  if (!isDragging) return;
  if (StageScreens* screens = Screens(); screens && screens->GuidePanelOpen()) screens->CloseGuidePanel();
  PaintSound::Stop();
  isDragging = false;
  PlayAnimation("idle", true);
}

void KouHongTool::Update() {
  // A tool on its way out (the stage was cleared this frame) takes no touch and judges nothing.
  if (gameObject()->IsDestroying()) return;
  // A dialog over the stage or a tool on the move ends the stroke: its release would never be seen.
  if (!IsCanDrag || !StageInputGate::GetMouseButtonOnUse) {
    AbandonStroke();
    return;
  }
  RecordPositionWhenTap();
  Drag();
}

void KouHongTool::RecordPositionWhenTap() {
  StageScreens* screens = Screens();
  if (eng::Input::PointerDown() && StageInputGate::IsPointerOverUIObject()) {
    if (screens) screens->OpenGuidePanel("KouHong");
    isDragging = true;
    BeginStroke();
    PlayAnimation("action1", true);
  }
  if (eng::Input::PointerUp() && screens) screens->CloseGuidePanel();
}

void KouHongTool::Drag() {
  if (eng::Input::PointerHeld() && isDragging) {
    const eng::Vec3 pointer = PointerWorld(), at = gameObject()->Position();
    const eng::Vec2 lift = PointerLift({DragOffset.x, DragOffset.y});
    gameObject()->SetPosition({pointer.x + lift.x, pointer.y + lift.y, at.z});
    const eng::Vec2 paintOffset{-lift.x, -lift.y};
    for (const auto& surface : {drawable_BeiJing, drawable_GaoGuang, drawable_YinYing})
      if (DrawableExt* s = surface.Get()) s->UpdatePaintByMousePos(paintOffset);
    DragAreaControl();
    PaintSound::Keep(Sound(1));
  }
  if (eng::Input::PointerUp() && isDragging) {
    PaintSound::Stop();
    isDragging = false;
    PlayAnimation("idle", true);
    DrawableExt* base = drawable_BeiJing.Get();
    if (!base || !base->JudgeWin()) return;
    if (DrawableExt* s = drawable_GaoGuang.Get()) s->JudgeWin();
    if (DrawableExt* s = drawable_YinYing.Get()) s->JudgeWin();
    if (layer) SetShown(layer->zuiba, false);
    CelebrateLook();
    MoveOut();
  }
}

void KouHongTool::MoveOut() {
  ClearDotLineRect();
  // Cleared before the slide starts, or Update could still drag the tool against the tween.
  IsCanDrag = false;
  Track(eng::TweenService::Main().Move(gameObject(), startPos, 1).OnComplete(Guarded([this] {
    FocusReset(1, nullptr);
    if (AudioManager* audio = AudioManager::Ins.Get(); audio && Sound(2)) audio->PlayAudioEffect(Sound(2));
    if (CanvasController* stage = CanvasController::Ins.Get()) stage->OnPaintingDone();
    gameObject()->Destroy();
  })));
}

}  // namespace parlor
