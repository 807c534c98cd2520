#include "stage/tool_base.h"

#include <algorithm>
#include <cstdio>

#include "kit/fun.h"
#include "kit/reward_moment.h"
#include "platform/base/log.h"
#include "platform/input/input.h"
#include "platform/world2d/box_collider_2d.h"
#include "platform/world2d/camera.h"
#include "play/progress.h"
#include "stage/canvas_controller.h"
#include "stage/character_cheer.h"
#include "stage/character_rig_builder.h"
#include "stage/dot_line.h"
#include "stage/stage_input_gate.h"

namespace parlor {
namespace {

// Looked up afresh at each use and possibly null, so callers check it.
CanvasController* Stage() { return CanvasController::Ins.Get(); }

eng::GameObject* LevelBase() {
  CanvasController* stage = Stage();
  return stage ? stage->curLevelBase.Get() : nullptr;
}

void Turn(const LayerRef& layer, bool on) { SetShown(layer, on); }

// The character whose records the tools keep.
std::string CharacterName() {
  CanvasController* stage = Stage();
  return stage ? stage->curCharacterName() : std::string(CharacterRigBuilder::kCharacterName);
}

bool ReadRecord(const char* suffix) { return Progress::Main().StepFinished(CharacterName(), suffix); }

void WriteRecord(const char* suffix, bool value) { Progress::Main().SetStepFinished(CharacterName(), suffix, value); }

}  // namespace

void ToolBase::InitTool(ArgTuplePtr) {
  CanvasController* stage = Stage();
  // Points into the stage's own object and is not owned here. It stays null without a stage, and
  // the member eye functions then do nothing.
  layer = stage ? &stage->globalLayer : nullptr;
  gameObject()->SetPosition(startPos);
  toolAnimation = gameObject()->GetComponentInChildren<eng::SkeletonAnimation>(true);
}

void ToolBase::FixedUpdate() {
  // Dragging needs all three: the tool allows it, the stage's input gate is open and the pointer
  // is held.
  if (IsCanDrag && StageInputGate::GetMouseButtonOnUse && eng::Input::PointerHeld()) OnDrag();
}

void ToolBase::OnDrag() {
  const eng::Vec3 pointer = PointerWorld();
  const eng::Vec3 at = gameObject()->Position();
  // Depth comes from the tool, not the pointer, so with the default zero offset a drag leaves z
  // unchanged.
  gameObject()->SetPosition({pointer.x + vecDragOffect.x, pointer.y + vecDragOffect.y, at.z + vecDragOffect.z});
}

void ToolBase::OnDestroy() {
  // Killing the tweens keeps them from running on after the tool has gone.
  for (eng::Tween& tween : tweens_) tween.Kill();
  tweens_.clear();
  ClearDotLineRect();
}

eng::Tween ToolBase::Track(eng::Tween tween) {
  // Finished tweens are dropped on each addition, so the list does not grow over a long session.
  std::erase_if(tweens_, [](const eng::Tween& t) { return !t.IsActive(); });
  tweens_.push_back(tween);
  return tween;
}

size_t ToolBase::RunningTweens() const {
  return static_cast<size_t>(
      std::count_if(tweens_.begin(), tweens_.end(), [](const eng::Tween& t) { return t.IsActive(); }));
}

std::function<void()> ToolBase::Guarded(std::function<void()> callback) {
  // The wrapper holds a handle and tests it at call time, because callbacks such as the one in
  // FocusOnLayer capture a raw `this`.
  eng::Handle<ToolBase> self(this);
  return [self, callback = std::move(callback)] {
    if (self.Get() && callback) callback();
  };
}

void ToolBase::PlayAnimation(const std::string& name, bool loop) {
  if (eng::SkeletonAnimation* animation = toolAnimation.Get()) animation->SetAnimation(0, name, loop);
}

eng::Vec2 ToolBase::PointerLift(eng::Vec2 touchLift) { return eng::Input::IsMouse() ? eng::Vec2{} : touchLift; }

eng::Vec3 ToolBase::PointerWorld() {
  eng::Camera* camera = eng::Camera::Main();
  return camera ? camera->ScreenToWorldPoint(eng::Input::PointerPosition()) : eng::Vec3{};
}

void ToolBase::CelebrateLook() const {
  eng::Camera* camera = eng::Camera::Main();
  // The middle of the painted pictures (their objects' pivots may sit elsewhere).
  eng::Vec3 sum;
  int count = 0;
  for (const eng::Handle<DrawableExt>& surface : PaintSurfaces())
    if (DrawableExt* s = surface.Get(); s && s->targetRenderer) {
      const eng::Rect box = s->targetRenderer->WorldBounds();
      sum = sum + eng::Vec3{box.x + box.w / 2, box.y + box.h / 2, 0};
      ++count;
    }
  const eng::Vec2 middle{eng::Camera::kCanvasWidth / 2.f, eng::Camera::kCanvasHeight / 2.f};
  RewardMoment::Celebrate(
      camera && count ? camera->WorldToScreenPoint(sum * (1.f / static_cast<float>(count))) : middle,
      RewardMoment::kSmallest);
  CharacterCheer::Play();
}

void ToolBase::OpenUpEye() {
  if (layer) OpenUpEye(*layer);
}

void ToolBase::CloseEye() {
  if (layer) CloseEye(*layer);
}

// Mirrors CloseEye except for two pairs: yanpi is off and xiajm is on in both states. A layer
// added to one function needs its opposite in the other.
void ToolBase::OpenUpEye(const TargetLayer& l) {
  Turn(l.biyanRight, false), Turn(l.biyanLeft, false);
  Turn(l.yanpiRight, false), Turn(l.yanpiLeft, false);
  Turn(l.shuangyanpiRight, true), Turn(l.shuangyanpiLeft, true);
  Turn(l.zhengdayanxianRight, true), Turn(l.zhengdayanxianLeft, true);
  Turn(l.biyanyingRight, false), Turn(l.biyanyingLeft, false);
  Turn(l.zhengdayanyingRight, true), Turn(l.zhengdayanyingLeft, true);
  Turn(l.shangzhengdajmRight, true), Turn(l.shangzhengdajmLeft, true);
  Turn(l.xiajmRight, true), Turn(l.xiajmLeft, true);
}

void ToolBase::CloseEye(const TargetLayer& l) {
  Turn(l.biyanRight, true), Turn(l.biyanLeft, true);
  Turn(l.yanpiRight, false), Turn(l.yanpiLeft, false);
  Turn(l.shuangyanpiRight, false), Turn(l.shuangyanpiLeft, false);
  Turn(l.zhengdayanxianRight, false), Turn(l.zhengdayanxianLeft, false);
  Turn(l.zhengdayanyingRight, false), Turn(l.zhengdayanyingLeft, false);
  Turn(l.biyanyingRight, true), Turn(l.biyanyingLeft, true);
  Turn(l.shangzhengdajmRight, false), Turn(l.shangzhengdajmLeft, false);
  Turn(l.xiajmRight, true), Turn(l.xiajmLeft, true);
}

void ToolBase::FocusOnLayer(const LayerRef& target, float duration, std::function<void()> callback, bool showDot,
                            bool isOffset, eng::Vec3 offset) {
  ClearDotLineRect();
  eng::GameObject* base = LevelBase();
  eng::SpriteRenderer* sprite = target.Get();
  // On this path the callback does not run and no outline appears.
  if (!base || !sprite) {
    eng::Log::Error("FocusOnLayer: no level base or no layer to focus on");
    return;
  }
  const eng::Vec3 basePos = base->Position(), targetPos = sprite->gameObject()->Position();
  // The base is moved so that a target beneath it lands on the two offsets' sum. With the base at
  // (0, 0, 0), the target at (1, −2, 0) and no extra offset, `to` is (−1, 6, 0) and the target
  // ends at (0, 4, 0).
  const eng::Vec3 to = focusOnLayerOffset + offset + (basePos - targetPos);
  // The callback runs before the outline is drawn, so the outline is measured after any change the
  // callback makes.
  auto arrived = [this, target, callback = std::move(callback), showDot, isOffset] {
    if (callback) callback();
    if (showDot) LoadDotLineRect(target, isOffset);
  };
  // Already in place: no tween starts, and the callback runs before this function returns.
  if (basePos == to) {
    arrived();
    return;
  }
  Track(Stage()->MoveLevelBase(to, duration).OnComplete(Guarded(std::move(arrived))));
}

void ToolBase::FocusResize(float size, float duration, std::function<void()> callback) {
  eng::GameObject* base = LevelBase();
  if (!base) return;
  // The scale must match on all three axes to skip the tween; the callback then runs at once.
  if (base->LocalScale() == eng::Vec3{size, size, size}) {
    if (callback) callback();
    return;
  }
  Track(Stage()->ScaleLevelBase(size, duration).OnComplete(Guarded(std::move(callback))));
}

void ToolBase::FocusReset(float duration, std::function<void()> callback) {
  CanvasController* stage = Stage();
  if (!stage || !stage->curLevelBase) return;
  // Neither tween is tracked by a tool. The callback hangs on the move alone, so it runs once
  // although two tweens start.
  stage->ScaleLevelBase(1, duration);
  stage->MoveLevelBase({0, 0, 0}, duration).OnComplete([callback = std::move(callback)] {
    if (callback) callback();
  });
}

void ToolBase::ResizeThenFocus(const LayerRef& target, float size) {
  eng::GameObject* base = LevelBase();
  eng::SpriteRenderer* sprite = target.Get();
  if (!base || !sprite) return;
  const eng::Vec3 to = base->Position() - sprite->gameObject()->Position();
  eng::TweenService& tweens = eng::TweenService::Main();
  eng::Tween sequence = tweens.NewSequence();
  // Appended steps run in turn, so the zoom ends before the move begins; the tool tracks the
  // sequence as one tween.
  sequence.Append(tweens.Scale(base, size, 1)).Append(tweens.Move(base, to, 1));
  Track(sequence);
}

eng::GameObject* ToolBase::LoadDotLineRect(const LayerRef& target, bool isOffset) {
  // Clearing first keeps at most one outline on screen, and the old one goes even when the checks
  // below return null.
  ClearDotLineRect();
  CanvasController* stage = Stage();
  eng::GameObject* base = LevelBase();
  eng::GameObject* templ = stage ? stage->dotLineRect.Get() : nullptr;
  eng::SpriteRenderer* sprite = target.Get();
  if (!base || !templ || !sprite) return nullptr;
  // Made a child of the level base, so it follows the base's moves and zooms.
  eng::GameObject* outline = eng::GameObject::Instantiate(*templ, base);
  outline->SetName(templ->Name());
  outline->SetAsLastSibling();
  outline->SetActive(true);
  const eng::Vec3 offset = isOffset ? focusOnLayerOffset : eng::Vec3{};
  if (DotLine* line = outline->GetComponent<DotLine>()) {
    // A box collider takes precedence over the sprite as the source of the outline's shape.
    if (sprite->gameObject()->GetComponent<eng::BoxCollider2D>())
      line->InitFromBoxCollider(*sprite->gameObject(), offset);
    else line->InitFromSprite(*sprite, offset);
  }
  dotLineRect = outline;
  return outline;
}

eng::GameObject* ToolBase::LoadDotLinePieces(const LayerRef& target, bool isOffset) {
  eng::GameObject* outline = LoadDotLineRect(target, isOffset);
  eng::SpriteRenderer* sprite = target.Get();
  if (!outline || !sprite || !sprite->GetSprite()) return outline;
  const std::vector<eng::IntRect> pieces = DotLine::SeparatePieces(*sprite->GetSprite());
  const eng::Vec3 offset = isOffset ? focusOnLayerOffset : eng::Vec3{};
  for (size_t i = 0; i < pieces.size(); ++i) {
    // The first piece takes the shared outline; the others ride on it, so clearing it clears them all.
    eng::GameObject* line = i == 0 ? outline : eng::GameObject::Instantiate(*Stage()->dotLineRect.Get(), outline);
    line->SetActive(true);
    if (DotLine* dots = line->GetComponent<DotLine>()) dots->InitFromSpritePiece(*sprite, pieces[i], offset);
  }
  return outline;
}

void ToolBase::ClearDotLineRect() {
  if (eng::GameObject* outline = dotLineRect.Get()) outline->Destroy();
  dotLineRect = nullptr;
}

eng::Vec3 ToolBase::ClampToArea(eng::Vec3 p, float size, float aspect) {
  // Narrow screens limit x to half the size, others to a fixed 10. With size 10 and aspect 0.5,
  // (7, −12) becomes (5, −10); with aspect 0.75, x stays 7.
  const float xLimit = aspect < 0.6f ? size / 2 : 10.f;
  p.x = std::min(std::max(p.x, -xLimit), xLimit);
  p.y = std::min(std::max(p.y, -size), size);
  return p;
}

void ToolBase::DragAreaControl() {
  eng::Camera* camera = eng::Camera::Main();
  if (!camera) return;
  // Uses the fixed canvas dimensions; the cast keeps the fraction even if both are integers.
  const float aspect = static_cast<float>(eng::Camera::kCanvasWidth) / eng::Camera::kCanvasHeight;
  gameObject()->SetPosition(ClampToArea(gameObject()->Position(), camera->OrthographicSize(), aspect));
}

eng::GameObject* ToolBase::PointerUIObject(const std::string& name) {
  // The first hit with this name wins, in the order the raycast returns them.
  for (const eng::RaycastHit& hit : eng::UiRaycast::All(eng::Input::PointerPosition()))
    if (hit.name == name) return hit.object.Get();
  return nullptr;
}

// Each getter and setter pair must share one suffix, and changing it would leave saved progress
// unread.
bool ToolBase::YanXianFinished() { return ReadRecord("_yanxianfinish_"); }
void ToolBase::SetYanXianFinished(bool v) { WriteRecord("_yanxianfinish_", v); }
bool ToolBase::YanYingFinished() { return ReadRecord("_yanyingfinish_"); }
void ToolBase::SetYanYingFinished(bool v) { WriteRecord("_yanyingfinish_", v); }
bool ToolBase::JiaJieMaoFinished() { return ReadRecord("_jiajiemaofinish_"); }
void ToolBase::SetJiaJieMaoFinished(bool v) { WriteRecord("_jiajiemaofinish_", v); }
bool ToolBase::ShuangYanPiFinished() { return ReadRecord("_shuangyanpifinish_"); }
void ToolBase::SetShuangYanPiFinished(bool v) { WriteRecord("_shuangyanpifinish_", v); }
bool ToolBase::MianBuZhuangShiFinished() { return ReadRecord("_mianbuzhuangshifinish_"); }
void ToolBase::SetMianBuZhuangShiFinished(bool v) { WriteRecord("_mianbuzhuangshifinish_", v); }

// Clears the current character's records only, as the key includes its name.
void ToolBase::ResetAll() {
  SetYanXianFinished(false);
  SetYanYingFinished(false);
  SetJiaJieMaoFinished(false);
  SetShuangYanPiFinished(false);
  SetMianBuZhuangShiFinished(false);
}

// Every surface opens a stroke together, so that one undo can take the same stroke back from all
// of them.
void ToolBase::BeginStroke() {
  for (const auto& surface : PaintSurfaces())
    if (DrawableExt* s = surface.Get()) s->BeginStroke();
}

bool ToolBase::UndoStroke() {
  bool undone = false;
  for (const auto& surface : PaintSurfaces())
    if (DrawableExt* s = surface.Get()) undone = s->UndoStroke() || undone;
  if (undone) LogShare("a stroke taken back");
  return undone;
}

void ToolBase::ClearStep() {
  for (const auto& surface : PaintSurfaces())
    if (DrawableExt* s = surface.Get()) s->ClearStrokes();
  LogShare("the step cleared");
}

bool ToolBase::Painting() const {
  const auto surfaces = PaintSurfaces();
  return std::any_of(surfaces.begin(), surfaces.end(), [](const auto& s) { return s && s->canPaint; });
}

std::size_t ToolBase::UndoDepth() const {
  std::size_t depth = 0;
  // One stroke covers all surfaces, so the largest depth counts, not the sum: depths 3 and 2 give
  // 3. Surfaces not accepting paint are ignored.
  for (const auto& surface : PaintSurfaces())
    if (const DrawableExt* s = surface.Get(); s && s->canPaint) depth = std::max(depth, s->UndoDepth());
  return depth;
}

std::size_t ToolBase::UndoBytes() const {
  std::size_t bytes = 0;
  // Memory does add up, and surfaces that no longer accept paint still count.
  for (const auto& surface : PaintSurfaces())
    if (const DrawableExt* s = surface.Get()) bytes += s->UndoBytes();
  return bytes;
}

void ToolBase::LogShare(const std::string& after) const {
  const auto surfaces = PaintSurfaces();
  DrawableExt* base = surfaces.empty() ? nullptr : surfaces.front().Get();
  if (!base) return;
  char share[16];
  std::snprintf(share, sizeof share, "%.4f", base->GetPaintPercent());
  Fun::Log("Paint: " + after + "; painted share " + share + ", " + std::to_string(UndoDepth()) + " strokes kept in " +
           std::to_string(UndoBytes()) + " bytes");
}

}  // namespace parlor
