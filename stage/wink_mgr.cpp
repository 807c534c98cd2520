#include "stage/wink_mgr.h"

#include "kit/game_root.h"
#include "kit/scene_extension.h"
#include "kit/util.h"
#include "platform/scene/world.h"
#include "stage/canvas_controller.h"
#include "stage/tool_base.h"

namespace parlor {
namespace {

void Activate(const LayerRef& layer, bool on) { SetShown(layer, on); }

// Blinking scales the open-eye layers instead of hiding them.
void ScaleShown(const LayerRef& layer, bool shown) {
  if (eng::SpriteRenderer* sprite = layer.Get()) {
    if (shown) SceneExtension::SetShow(sprite->gameObject());
    else SceneExtension::SetHide(sprite->gameObject());
  }
}

}  // namespace

TargetLayer* WinkMgr::curRoleLayer() const {
  CanvasController* stage = CanvasController::Ins.Get();
  return stage ? &stage->globalLayer : nullptr;
}

bool WinkMgr::Winking() const {
  eng::World* world = eng::World::Current();
  // A stored handle alone is not enough, because the routine may have ended since; the world is
  // asked too.
  return blink_ && world && world->Routines().IsRunning(blink_);
}

void WinkMgr::StartWink() {
  TargetLayer* layers = curRoleLayer();
  // The closed-eye lash layer is never resolved for this character, so blinking never starts.
  if (!layers || !layers->sbijmRight || Winking()) return;
  GameRoot* root = GameRoot::Ins.Get();
  if (!root) return;
  blink_ = root->StartRoutine(KeepWink());
}

void WinkMgr::StopWink() {
  if (!Winking()) {
    // Drops a stale handle without touching the eye layers.
    blink_ = {};
    return;
  }
  if (GameRoot* root = GameRoot::Ins.Get()) root->StopRoutine(blink_);
  blink_ = {};
  // The routine may have been stopped while the eyes were shut, so they are opened explicitly.
  OpenEye();
}

eng::Routine WinkMgr::KeepWink() {
  CloseEye();
  co_await eng::WaitSeconds{0.1f};
  while (true) {
    OpenEye();
    // A draw of 0 gives a double blink: open for 0.2 s, shut for 0.1 s, then open for 2 to 3.5 s.
    // Other draws go straight to the long wait.
    if (Util::Random(0, 5) != 0) {
      co_await eng::WaitSeconds{Util::Random(2.f, 3.5f)};
    } else {
      co_await eng::WaitSeconds{0.2f};
      CloseEye();
      co_await eng::WaitSeconds{0.1f};
      OpenEye();
      co_await eng::WaitSeconds{Util::Random(2.f, 3.5f)};
    }
    // Shuts the eyes for the next blink; the top of the loop opens them again.
    CloseEye();
    co_await eng::WaitSeconds{0.1f};
  }
}

void WinkMgr::OpenEye() {
  TargetLayer* l = curRoleLayer();
  if (!l) return;
  Activate(l->biyanRight, false), Activate(l->biyanLeft, false);
  // The record is read on every call, so a step finished during the loop joins at the next blink.
  // Until then its layers are left as the tool set them.
  if (ToolBase::YanXianFinished()) {
    for (const LayerRef* shown :
         {&l->zhengdayanxianRight, &l->zhengdayanxianLeft, &l->banzhengyanxianRight, &l->banzhengyanxianLeft})
      ScaleShown(*shown, true);
    Activate(l->biyanxianRight, false), Activate(l->biyanxianleft, false);
  }
  if (ToolBase::YanYingFinished()) {
    for (const LayerRef* shown :
         {&l->zhengdayanyingRight, &l->zhengdayanyingLeft, &l->banzhengyanyingRight, &l->banzhengyanyingLeft})
      ScaleShown(*shown, true);
    Activate(l->biyanyingRight, false), Activate(l->biyanyingLeft, false);
  }
  if (ToolBase::JiaJieMaoFinished()) {
    for (const LayerRef* shown :
         {&l->shangbanzhengjmRight, &l->shangbanzhengjmLeft, &l->shangzhengdajmRight, &l->shangzhengdajmLeft})
      ScaleShown(*shown, true);
    Activate(l->sbijmRight, false), Activate(l->sbijmLeft, false);
  }
}

// Must stay the exact reverse of OpenEye, with the same conditions and layers; a layer hidden only
// here would stay hidden after the blink.
void WinkMgr::CloseEye() {
  TargetLayer* l = curRoleLayer();
  if (!l) return;
  Activate(l->biyanRight, true), Activate(l->biyanLeft, true);
  if (ToolBase::YanXianFinished()) {
    for (const LayerRef* open :
         {&l->zhengdayanxianRight, &l->zhengdayanxianLeft, &l->banzhengyanxianRight, &l->banzhengyanxianLeft})
      ScaleShown(*open, false);
    Activate(l->biyanxianRight, true), Activate(l->biyanxianleft, true);
  }
  if (ToolBase::YanYingFinished()) {
    for (const LayerRef* open :
         {&l->zhengdayanyingRight, &l->zhengdayanyingLeft, &l->banzhengyanyingRight, &l->banzhengyanyingLeft})
      ScaleShown(*open, false);
    Activate(l->biyanyingRight, true), Activate(l->biyanyingLeft, true);
  }
  if (ToolBase::JiaJieMaoFinished()) {
    for (const LayerRef* open :
         {&l->shangbanzhengjmRight, &l->shangbanzhengjmLeft, &l->shangzhengdajmRight, &l->shangzhengdajmLeft})
      ScaleShown(*open, false);
    Activate(l->sbijmRight, true), Activate(l->sbijmLeft, true);
  }
}

}  // namespace parlor
