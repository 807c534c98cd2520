/*
 * Produces one frame: gathers the visible world drawables once, in drawing order, and uses that
 * list for every camera. Captures go first into offscreen targets, then the enabled cameras draw
 * onto the canvas, and the screen controls cover the result.
 */
#include "platform/host/scene_renderer.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "platform/base/guard.h"
#include "platform/render/renderer.h"
#include "platform/scene/world.h"
#include "platform/ui/ui_system.h"
#include "platform/world2d/camera.h"
#include "platform/world2d/world_drawable.h"

namespace eng {
namespace {

// Walks depth first, a parent before its children. An inactive object ends the walk for its whole
// subtree.
void Collect(GameObject* o, std::vector<WorldDrawable*>& out) {
  if (!o->ActiveInHierarchy()) return;
  for (WorldDrawable* d : o->GetComponents<WorldDrawable>())
    if (d->Enabled()) out.push_back(d);
  for (size_t i = 0; i < o->ChildCount(); ++i) Collect(o->Child(i), out);
}

std::vector<WorldDrawable*> Drawables(World& world) {
  std::vector<WorldDrawable*> out;
  for (size_t i = 0; i < world.RootCount(); ++i) Collect(world.Root(i), out);
  // Must be stable: equal orders keep the hierarchy order. A, B, C with orders 0, 5, 0 are drawn
  // A, C, B.
  std::stable_sort(out.begin(), out.end(),
                   [](WorldDrawable* a, WorldDrawable* b) { return a->SortingOrder() < b->SortingOrder(); });
  return out;
}

void DrawWorld(const std::vector<WorldDrawable*>& drawables, const WorldView& view) {
  for (WorldDrawable* d : drawables) {
    view.renderer->SetDrawer(d);
    Guarded("Draw", [&] { d->Draw(view); });
  }
  // Unset afterwards, so that later drawing isn't put down to the last drawable.
  view.renderer->SetDrawer(nullptr);
}

}  // namespace

void SceneRenderer::Render(World& world, Renderer& renderer, const UiSystem* ui) {
  std::vector<WorldDrawable*> drawables = Drawables(world);
  std::vector<Camera*> cameras = Camera::AllEnabled();
  for (Camera* c : cameras) {
    TexturePtr target;
    std::function<void(const TexturePtr&)> finished;
    // Cameras without a pending capture are skipped here and draw only in the pass below.
    if (!c->TakeCapture(target, finished)) continue;
    if (renderer.BeginOffscreen(target->Width(), target->Height())) {
      WorldView view = c->ViewFor(&renderer);
      view.canvasWidth = target->Width();
      view.canvasHeight = target->Height();
      // The orthographic size is half the visible height in world units. A target 512 pixels high
      // with size 4 shows 8 units, at 64 pixels each, whatever the canvas size.
      view.pixelsPerUnit = target->Height() / (2.f * c->OrthographicSize());
      renderer.Clear(c->Background());
      DrawWorld(drawables, view);
      target->Replace(renderer.EndOffscreen());
    }
    // Runs even if the offscreen drawing couldn't begin, so whoever waits for the capture still
    // hears back; the target is then unchanged.
    if (finished) Guarded("Capture finished", [&] { finished(target); });
  }
  // Cleared once, with the first camera's background. Clearing for each camera would erase what
  // earlier ones drew, so later cameras draw on top. Without cameras the frame is black.
  renderer.Clear(cameras.empty() ? Color::Black() : cameras.front()->Background());
  for (Camera* c : cameras) DrawWorld(drawables, c->ViewFor(&renderer));
  if (ui) ui->Draw(renderer);
}

}  // namespace eng
