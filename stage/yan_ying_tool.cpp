#include "stage/yan_ying_tool.h"

#include "data/gp_localize_mgr.h"
#include "kit/audio_manager.h"
#include "platform/input/input.h"
#include "platform/scene/tween_service.h"
#include "stage/canvas_controller.h"
#include "stage/paint_sound.h"
#include "stage/stage_input_gate.h"

namespace parlor {
namespace {

void ShowAll(const YanYingTool::Quartet& quartet, bool shown) {
  for (const LayerRef& layer : quartet) SetShown(layer, shown);
}

void PlainMaterial(const YanYingTool::Quartet& quartet) {
  for (const LayerRef& layer : quartet)
    if (eng::SpriteRenderer* sprite = layer.Get()) sprite->SetMaterial(nullptr);
}

void Tint(const LayerRef& layer, eng::Color color) {
  if (eng::SpriteRenderer* sprite = layer.Get()) sprite->SetColor(color);
}

// Sets the material's own _Color, separate from the sprite colour that Tint sets. A layer without
// a sprite or a material is skipped.
void MaterialTint(const LayerRef& layer, eng::Color color) {
  eng::SpriteRenderer* sprite = layer.Get();
  if (sprite && sprite->GetMaterial()) sprite->GetMaterial()->SetColor("_Color", color);
}

// Falls back to the key itself when there is no text manager, so the caller still has something to
// show.
std::string Localized(const std::string& key) {
  GPLocalizeMgr* texts = GPLocalizeMgr::Ins.Get();
  return texts ? texts->GetLocalizedValue(key) : key;
}

}  // namespace

// The four quartets share one index order: 0 base, 1 shadow, 2 main light, 3 glitter. InitPaintOn
// pairs surfaces by that order and ApplyEyeTints picks indexes 0 and 1, so a change of order has
// to be made in all of them. Without a layer set the quartets stay as they were.
void YanYingTool::InitTargetLayerList() {
  if (!layer) return;
  const TargetLayer& l = *layer;
  biYanYingRight = {l.biyanyingDiSeRight, l.biyanyingYinYingSeRight, l.biyanyingZhuGuangRight,
                    l.biyanyingLiangPianRight};
  biYanYingLeft = {l.biyanyingDiSeLeft, l.biyanyingYinYingSeLeft, l.biyanyingZhuGuangLeft, l.biyanyingLiangPianLeft};
  zhengDaYanYingRight = {l.zhengdayanyingDiSeRight, l.zhengdayanyingYinYingSeRight, l.zhengdayanyingZhuGuangRight,
                         l.zhengdayanyingLiangPianRight};
  zhengDaYanYingLeft = {l.zhengdayanyingDiSeLeft, l.zhengdayanyingYinYingSeLeft, l.zhengdayanyingZhuGuangLeft,
                        l.zhengdayanyingLiangPianLeft};
}

// The open-eye layers are tinted along with the closed ones, so their colours are in place when
// ShowAll later reveals them. Indexes 2 and 3 keep the colours they have.
void YanYingTool::ApplyEyeTints(const Quartet& closed, const Quartet& open, eng::Color beiJing, eng::Color yinYing) {
  Tint(closed[1], yinYing);
  Tint(closed[0], beiJing);
  Tint(open[0], beiJing);
  Tint(open[1], yinYing);
  MaterialTint(closed[1], beiJing);
  MaterialTint(closed[0], yinYing);
}

void YanYingTool::InitPaintOn(const Quartet& closed) {
  const std::array<eng::Handle<DrawableExt>, 4> surfaces{drawable_BeiJing, drawable_YinYing, drawable_GaoGuang,
                                                         drawable_LiangPian};
  // Pairs by position: surface 1, drawable_YinYing, gets closed[1]. A surface that is gone is
  // skipped without shifting the others.
  for (size_t i = 0; i < surfaces.size(); ++i)
    if (DrawableExt* surface = surfaces[i].Get()) surface->InitPaint(closed[i].Get());
}

void YanYingTool::InitTool(ArgTuplePtr tuple) {
  ToolBase::InitTool(tuple);
  if (tuple) {
    if (const eng::Color* mixed = tuple->Get<eng::Color>(0)) colorYinYing = *mixed;
    if (const eng::Color* shading = tuple->Get<eng::Color>(1)) colorBeiJing = *shading;
  }
  // Has to come before the focus, paint and tint calls below, which read the quartets filled here.
  InitTargetLayerList();
  gameObject()->SetLocalScale({1.5f, 1.5f, 1.5f});
  FocusOnLayer(biYanYingRight[0], 2, nullptr, true, false, rightEyeFocusOffset);
  FocusResize(2.5f, 2, [] {
    if (CanvasController* stage = CanvasController::Ins.Get())
      stage->Screens().OpenStepsDescription(Localized("ID_138"));
  });
  MoveIn();
  CloseEye();
  InitPaintOn(biYanYingRight);
  ApplyEyeTints(biYanYingRight, zhengDaYanYingRight, colorBeiJing, colorYinYing);
}

void YanYingTool::MoveIn() {
  gameObject()->SetPosition(startPos);
  // Update returns early until this completion callback runs, so no stroke can begin while the
  // tool is sliding in.
  Track(eng::TweenService::Main().Move(gameObject(), endPos, 1).OnComplete(Guarded([this] { isReady = true; })));
}

void YanYingTool::MoveOut() {
  // Dropped before the tween begins, so pointer input is ignored all the way out and until the
  // next MoveIn completes.
  isReady = false;
  Track(eng::TweenService::Main().Move(gameObject(), startPos, 1));
}

void YanYingTool::PlayPaintSound() { PaintSound::Keep(sound); }
void YanYingTool::StopPaintSound() { PaintSound::Stop(); }

void YanYingTool::AbandonStroke(StageScreens* screens) {
  if (!isDragging) return;
  if (screens && screens->GuidePanelOpen()) screens->CloseGuidePanel();
  StopPaintSound();
  isDragging = false;
  PlayAnimation("idle", true);
}

void YanYingTool::Update() {
  // A tool on its way out (the stage was cleared this frame) takes no touch and judges nothing.
  if (gameObject()->IsDestroying()) return;
  CanvasController* stage = CanvasController::Ins.Get();
  StageScreens* screens = stage ? &stage->Screens() : nullptr;
  // A dialog over the stage or a tool on the move ends the stroke: its release would never be seen.
  if (!isReady || !StageInputGate::GetMouseButtonOnUse) {
    AbandonStroke(screens);
    return;
  }
  if (eng::Input::PointerDown() && StageInputGate::IsPointerOverUIObject()) {
    if (eyeIndex == 0 && screens) screens->OpenGuidePanel("YanYing");
    isDragging = true;
    BeginStroke();
    PlayAnimation("action1", true);
  }
  if (eng::Input::PointerHeld() && isDragging) {
    PlayPaintSound();
    const eng::Vec3 pointer = PointerWorld();
    const eng::Vec2 lift = PointerLift(offset);
    gameObject()->SetPosition({pointer.x - lift.x, pointer.y - lift.y, 0});
    DragAreaControl();
    for (const auto& surface : {drawable_BeiJing, drawable_YinYing, drawable_GaoGuang, drawable_LiangPian})
      if (DrawableExt* s = surface.Get()) s->UpdatePaintByMousePos(lift);
  }
  if (eng::Input::PointerUp() && isDragging) {
    AbandonStroke(screens);
    DrawableExt* base = drawable_BeiJing.Get();
    if (!base || !base->JudgeWin()) return;
    for (const auto& surface : {drawable_YinYing, drawable_GaoGuang, drawable_LiangPian})
      if (DrawableExt* s = surface.Get()) s->JudgeWin();
    if (eyeIndex == 1) {
      FinishPainting();
      return;
    }
    PlainMaterial(biYanYingRight);
    SwitchToLeftEye();
    eyeIndex = 1;
  }
}

void YanYingTool::SwitchToLeftEye() {
  ShowAll(biYanYingRight, false);
  FocusOnLayer(biYanYingLeft[0], 1, nullptr, false, true, {0, 0, 0});
  eng::Tween sequence = eng::TweenService::Main().NewSequence();
  sequence.AppendCallback(Guarded([this] {
    OpenUpEye();
    ShowAll(zhengDaYanYingRight, true);
    MoveOut();
  }));
  // Matches the one-second tween in MoveOut, so the tool is away before the left eye is set up.
  // Meanwhile the right eye is seen open with its finished shadow.
  sequence.AppendInterval(1);
  sequence.AppendCallback(Guarded([this] {
    CloseEye();
    ShowAll(zhengDaYanYingRight, false);
    // The painted right eye goes back to its closed layers, because both eyes are closed again
    // while the left one is painted.
    ShowAll(biYanYingRight, true);
    LoadDotLineRect(biYanYingLeft[0], false);
    InitPaintOn(biYanYingLeft);
    ApplyEyeTints(biYanYingLeft, zhengDaYanYingLeft, colorBeiJing, colorYinYing);
    MoveIn();
  }));
  Track(sequence);
}

void YanYingTool::FinishPainting() {
  // Not ready from the first step: a stroke during the move-out must not judge the filled mask again.
  isReady = false;
  OpenUpEye();
  ShowAll(biYanYingRight, false);
  ShowAll(biYanYingLeft, false);
  ShowAll(zhengDaYanYingRight, true);
  ShowAll(zhengDaYanYingLeft, true);
  CelebrateLook();
  FocusReset(1, nullptr);
  ClearDotLineRect();
  Track(eng::TweenService::Main().Move(gameObject(), startPos, 1).OnComplete(Guarded([this] {
    if (CanvasController* stage = CanvasController::Ins.Get()) stage->OnPaintingDone();
    gameObject()->Destroy();
  })));
}

}  // namespace parlor
