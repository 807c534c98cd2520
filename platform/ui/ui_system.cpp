#include "platform/ui/ui_system.h"

#include <algorithm>
#include <cmath>

#include "platform/render/renderer.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_graphic.h"
#include "platform/world2d/camera.h"

namespace eng {
namespace {

void CollectCanvases(GameObject* o, std::vector<Canvas*>& out) {
  if (!o->ActiveInHierarchy()) return;
  // A disabled canvas does not end the search: an enabled one further down is still found.
  if (Canvas* c = o->GetComponent<Canvas>(); c && c->Enabled()) {
    out.push_back(c);
    return;  // a canvas inside a canvas draws as part of it
  }
  for (size_t i = 0; i < o->ChildCount(); ++i) CollectCanvases(o->Child(i), out);
}

// What the controls of a branch share from the nodes above them.
struct Inherited {
  // The product of the group alphas on the way down: 0.5 inside 0.5 gives 0.25.
  float alpha = 1;
  bool blocks = true;
  // Tells no mask from an empty one: an empty mask hides the branch, no mask leaves it whole.
  bool masked = false;
  Rect mask;
};

// `from` is passed by value, so what a node adds reaches its own graphics and its descendants but
// not its siblings.
void CollectElements(GameObject* o, Inherited from, std::vector<UiSystem::Element>& out) {
  if (!o->ActiveInHierarchy()) return;
  if (const CanvasGroup* g = o->GetComponent<CanvasGroup>(); g && g->Enabled()) {
    from.alpha *= g->Alpha();
    from.blocks = from.blocks && g->BlocksRaycasts();
  }
  if (const RectMask* m = o->GetComponent<RectMask>(); m && m->Enabled()) {
    // Nested masks can only narrow the visible area.
    from.mask = from.masked ? RectMask::Intersect(from.mask, m->CanvasRect()) : m->CanvasRect();
    from.masked = true;
  }
  for (UiGraphic* graphic : o->GetComponents<UiGraphic>())
    if (graphic->Enabled()) out.push_back({graphic, from.alpha, from.blocks, from.masked, from.mask});
  for (size_t i = 0; i < o->ChildCount(); ++i) CollectElements(o->Child(i), from, out);
}

// Canvas units have y upwards; the renderer's pixels go downwards.
Rect ToPixels(Rect r) { return {r.x, Camera::kCanvasHeight - r.y - r.h, r.w, r.h}; }

// The pixels whose centres lie inside a mask's rectangle, as the renderer decides a draw's pixels.
IntRect MaskPixels(Rect r) {
  // Written as a negated test so that a NaN size counts as empty too.
  if (!(r.w > 0) || !(r.h > 0)) return {};
  const Rect px = ToPixels(r);
  // A centre on the left edge is in, one on the right edge is out: 10.5 to 20.5 gives pixels 10 to
  // 19, so masks that touch share no pixel.
  const int x0 = static_cast<int>(std::ceil(px.x - 0.5f)), x1 = static_cast<int>(std::ceil(px.x + px.w - 0.5f));
  const int y0 = static_cast<int>(std::ceil(px.y - 0.5f)), y1 = static_cast<int>(std::ceil(px.y + px.h - 0.5f));
  return {x0, y0, x1 - x0, y1 - y0};
}

// Finds the nearest enabled Selectable at or above the object, so a press on a button's label
// reaches the button.
Selectable* HandlerOf(GameObject* o) {
  for (; o; o = o->Parent())
    if (Selectable* s = o->GetComponent<Selectable>(); s && s->Enabled()) return s;
  return nullptr;
}

}  // namespace

UiSystem::UiSystem(World& world) : world_(world) {
  // Both callbacks hold `this`, so the destructor has to take them back.
  hook_ = world_.AddHook(FramePhase::UiEvents, [this] { HandlePointer(); });
  UiRaycast::SetProvider([this](Vec2 p) { return RaycastAll(p); });
}

UiSystem::~UiSystem() {
  world_.RemoveHook(hook_);
  UiRaycast::SetProvider(nullptr);
}

std::vector<UiSystem::Element> UiSystem::Elements() const {
  std::vector<Canvas*> canvases;
  for (size_t i = 0; i < world_.RootCount(); ++i) CollectCanvases(world_.Root(i), canvases);
  // The stable sort keeps canvases of equal order in hierarchy order, so their overlap does not
  // change between calls.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](Canvas* a, Canvas* b) { return a->SortingOrder() < b->SortingOrder(); });
  std::vector<Element> out;
  for (Canvas* c : canvases) CollectElements(c->gameObject(), Inherited{}, out);
  return out;
}

std::vector<RaycastHit> UiSystem::RaycastAll(Vec2 screen) const {
  std::vector<RaycastHit> hits;
  std::vector<Element> elements = Elements();
  for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
    if (!it->blocks || !it->graphic->RaycastTarget()) continue;
    // The part of a control that its mask cuts away takes no touches. Points and rectangles here
    // both have y upwards, so nothing is flipped.
    if (it->masked && !it->mask.Contains(screen.x, screen.y)) continue;
    Rect r = it->graphic->CanvasRect();
    if (r.w > 0 && r.h > 0 && r.Contains(screen.x, screen.y))
      hits.push_back({Handle<GameObject>(it->graphic->gameObject()), it->graphic->gameObject()->Name()});
  }
  return hits;
}

void UiSystem::HandlePointer() {
  if (Input::PointerDown()) {
    // A press may still be open when a new one arrives; it is cancelled before its control is
    // forgotten.
    if (Selectable* old = pressed_.Get()) old->PointerCancel();
    std::vector<RaycastHit> hits = RaycastAll(Input::PointerPosition());
    // Only the topmost hit counts: a graphic with no Selectable above it still keeps the press
    // from what lies beneath.
    Selectable* s = hits.empty() ? nullptr : HandlerOf(hits.front().object.Get());
    pressed_ = Handle<Selectable>(s);
    if (s) s->PointerDown();
    InputField::PointerPressed(s);
  }
  // Handled after the press, so a press and a release in the same frame still make a click.
  if (Input::PointerUp()) Release();
  InputField::DeliverText();
}

void UiSystem::Release() {
  Selectable* s = pressed_.Get();
  // Cleared before the callbacks, so code run by the click finds no press still open.
  pressed_ = nullptr;
  if (!s) return;
  // Handlers are compared, not graphics: pressing a button's label and letting go on its icon is
  // still a click.
  std::vector<RaycastHit> hits = RaycastAll(Input::PointerPosition());
  // A click only when the release is on the control the press began on.
  if (!hits.empty() && HandlerOf(hits.front().object.Get()) == s) s->PointerClick();
  else s->PointerCancel();
}

void UiSystem::Draw(Renderer& renderer) const {
  for (const Element& e : Elements()) {
    Rect r = e.graphic->CanvasRect();
    if (r.w <= 0 || r.h <= 0) continue;
    Selectable* s = e.graphic->gameObject()->GetComponent<Selectable>();
    Color tint = s && s->TargetGraphic() == e.graphic ? s->StateTint() : Color::White();
    if (e.masked) {
      const IntRect kept = MaskPixels(e.mask);
      if (kept.Empty()) continue;
      renderer.SetClip(&kept);
    } else {
      renderer.SetClip(nullptr);
    }
    renderer.SetDrawer(e.graphic);
    e.graphic->DrawUi(renderer, ToPixels(r), e.alpha, tint);
  }
  renderer.SetClip(nullptr);
  if (overlay_) {
    renderer.SetDrawer(&overlay_);
    overlay_(renderer);
  }
  renderer.SetDrawer(nullptr);
}

}  // namespace eng
