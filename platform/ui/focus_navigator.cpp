#include "platform/ui/focus_navigator.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "platform/render/renderer.h"
#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_graphic.h"
#include "platform/ui/ui_system.h"
#include "platform/world2d/camera.h"

namespace eng {
namespace {

Selectable* HandlerOf(GameObject* o) {
  for (; o; o = o->Parent())
    if (Selectable* s = o->GetComponent<Selectable>(); s && s->Enabled()) return s;
  return nullptr;
}

Vec2 Centre(Rect r) { return {r.x + r.w / 2, r.y + r.h / 2}; }

// Where a tap at the control lands on it: its centre, else a spot nearer a corner when something covers
// the centre. None when it is covered everywhere we look.
std::optional<Vec2> ReachableSpot(const UiSystem& ui, const Selectable* control, Rect r) {
  const Vec2 spots[] = {Centre(r),
                        {r.x + r.w * 0.25f, r.y + r.h * 0.25f},
                        {r.x + r.w * 0.75f, r.y + r.h * 0.25f},
                        {r.x + r.w * 0.25f, r.y + r.h * 0.75f},
                        {r.x + r.w * 0.75f, r.y + r.h * 0.75f}};
  for (Vec2 spot : spots) {
    const std::vector<RaycastHit> hits = ui.RaycastAll(spot);
    if (!hits.empty() && HandlerOf(hits.front().object.Get()) == control) return spot;
  }
  return std::nullopt;
}

// Canvas units have y upwards; the renderer's pixels go downwards.
Rect ToPixels(Rect r) { return {r.x, Camera::kCanvasHeight - r.y - r.h, r.w, r.h}; }

void Frame(Renderer& renderer, Rect px, float width, Color color) {
  renderer.FillRect({px.x, px.y, px.w, width}, color);
  renderer.FillRect({px.x, px.y + px.h - width, px.w, width}, color);
  renderer.FillRect({px.x, px.y + width, width, px.h - 2 * width}, color);
  renderer.FillRect({px.x + px.w - width, px.y + width, width, px.h - 2 * width}, color);
}

Rect Grow(Rect r, float by) { return {r.x - by, r.y - by, r.w + 2 * by, r.h + 2 * by}; }

}  // namespace

std::vector<size_t> FocusNavigator::ReadingOrder(const std::vector<Rect>& rects, std::vector<int>* rows) {
  std::vector<size_t> byTop(rects.size());
  std::iota(byTop.begin(), byTop.end(), 0);
  // Top edges first (y grows upwards), left edges breaking ties.
  std::stable_sort(byTop.begin(), byTop.end(), [&](size_t a, size_t b) {
    const float ta = rects[a].y + rects[a].h, tb = rects[b].y + rects[b].h;
    return ta != tb ? ta > tb : rects[a].x < rects[b].x;
  });
  // A control whose middle is level with a row's first control belongs to that row.
  std::vector<int> row(rects.size(), 0);
  int current = -1;
  float rowBottom = 0, rowTop = 0;
  for (size_t i : byTop) {
    const float middle = rects[i].y + rects[i].h / 2;
    if (current < 0 || middle < rowBottom || middle > rowTop) {
      ++current;
      rowBottom = rects[i].y;
      rowTop = rects[i].y + rects[i].h;
    }
    row[i] = current;
  }
  std::vector<size_t> order = byTop;
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return row[a] != row[b] ? row[a] < row[b] : rects[a].x < rects[b].x; });
  if (rows) *rows = std::move(row);
  return order;
}

std::vector<FocusStop> FocusNavigator::Stops() const {
  std::vector<FocusStop> controls;
  std::vector<Rect> rects;
  for (const UiSystem::Element& e : ui_.Elements()) {
    if (!e.blocks || !e.graphic->RaycastTarget()) continue;
    // A control drawn by its children (a swatch and a badge, say) is found from them.
    Selectable* control = HandlerOf(e.graphic->gameObject());
    if (!control || !control->IsInteractable()) continue;
    // A control with several pictures is one stop, at its first.
    if (std::any_of(controls.begin(), controls.end(), [&](const FocusStop& s) { return s.control.Get() == control; }))
      continue;
    const RectTransform* own = control->gameObject()->GetComponent<RectTransform>();
    Rect r = own ? own->CanvasRect() : Rect{};
    if (!(r.w > 0) || !(r.h > 0)) r = e.graphic->CanvasRect();
    if (!(r.w > 0) || !(r.h > 0)) continue;
    const std::optional<Vec2> spot = ReachableSpot(ui_, control, r);
    if (!spot) continue;
    controls.push_back({Handle<Selectable>(control), {}, r, *spot});
    rects.push_back(r);
  }
  std::vector<FocusStop> stops;
  for (const Extra& x : extras_)
    if (x.first) stops.push_back({{}, x.name, x.rect, Centre(x.rect)});
  for (size_t i : ReadingOrder(rects)) stops.push_back(controls[i]);
  for (const Extra& x : extras_)
    if (!x.first) stops.push_back({{}, x.name, x.rect, Centre(x.rect)});
  return stops;
}

size_t FocusNavigator::DefaultStop(const std::vector<FocusStop>& stops) {
  const float screen = static_cast<float>(Camera::kCanvasWidth) * Camera::kCanvasHeight;
  size_t best = 0;
  float bestArea = 0;
  for (size_t i = 0; i < stops.size(); ++i) {
    const float area = stops[i].rect.w * stops[i].rect.h;
    // A tap-anywhere area covering the screen is no main action, nor a banner along an edge.
    const float middle = Centre(stops[i].rect).y;
    if (area > screen / 2 || middle < kEdgeBand || middle > Camera::kCanvasHeight - kEdgeBand) continue;
    // Of two alike, the later: the main action comes last in its row.
    if (area >= bestArea * 0.99f) best = i, bestArea = std::max(area, bestArea);
  }
  return best;
}

void FocusNavigator::Refresh() {
  const std::vector<FocusStop> stops = Stops();
  if (stops.empty()) {
    current_.reset();
    return;
  }
  if (current_) {
    const auto same = std::find(stops.begin(), stops.end(), *current_);
    if (same != stops.end()) {
      current_ = *same;
      return;
    }
  }
  current_ = stops[DefaultStop(stops)];
}

void FocusNavigator::Go(Move move) {
  const std::vector<FocusStop> stops = Stops();
  if (stops.empty()) {
    current_.reset();
    return;
  }
  const auto found = current_ ? std::find(stops.begin(), stops.end(), *current_) : stops.end();
  if (found == stops.end()) {
    current_ = stops[DefaultStop(stops)];
    return;
  }
  const size_t at = static_cast<size_t>(found - stops.begin());
  const size_t n = stops.size();
  if (move == Move::Next || move == Move::Right) {
    current_ = stops[(at + 1) % n];
    return;
  }
  if (move == Move::Previous || move == Move::Left) {
    current_ = stops[(at + n - 1) % n];
    return;
  }
  // Up and down: the nearest stop in the nearest row above or below, by horizontal distance.
  std::vector<Rect> rects;
  for (const FocusStop& s : stops) rects.push_back(s.rect);
  std::vector<int> rows;
  ReadingOrder(rects, &rows);
  const int step = move == Move::Down ? 1 : -1;
  std::optional<size_t> best;
  for (size_t i = 0; i < n; ++i) {
    const int distance = (rows[i] - rows[at]) * step;
    if (distance <= 0) continue;
    const float dx = std::fabs(Centre(rects[i]).x - Centre(rects[at]).x);
    if (!best) {
      best = i;
      continue;
    }
    const int bestDistance = (rows[*best] - rows[at]) * step;
    const float bestDx = std::fabs(Centre(rects[*best]).x - Centre(rects[at]).x);
    if (distance < bestDistance || (distance == bestDistance && dx < bestDx)) best = i;
  }
  if (best) current_ = stops[*best];
}

bool FocusNavigator::FocusOn(const std::string& name) {
  for (const FocusStop& s : Stops())
    if (s.name == name) {
      current_ = s;
      return true;
    }
  return false;
}

bool FocusNavigator::FocusOn(const Selectable* control) {
  for (const FocusStop& s : Stops())
    if (s.control.Get() == control && control) {
      current_ = s;
      return true;
    }
  return false;
}

void FocusNavigator::Draw(Renderer& renderer) const {
  if (!shown_) return;
  const Color inner = Color::White();
  if (pointer_) {
    // The brush's spot: a cross in a ring, outlined so it shows on her skin and on the backdrop.
    constexpr float kArm = 44, kBox = 64;
    const Rect px = ToPixels({pointer_->x, pointer_->y, 0, 0});
    const float x = px.x, y = px.y;
    renderer.FillRect({x - kArm - 3, y - kRingWidth / 2 - 3, 2 * kArm + 6, kRingWidth + 6}, inner);
    renderer.FillRect({x - kRingWidth / 2 - 3, y - kArm - 3, kRingWidth + 6, 2 * kArm + 6}, inner);
    renderer.FillRect({x - kArm, y - kRingWidth / 2, 2 * kArm, kRingWidth}, kAccent);
    renderer.FillRect({x - kRingWidth / 2, y - kArm, kRingWidth, 2 * kArm}, kAccent);
    Frame(renderer, {x - kBox, y - kBox, 2 * kBox, 2 * kBox}, kRingWidth, kAccent);
    return;
  }
  if (!current_) return;
  // The ring sits just outside the control, with a thin white line inside it against dark pictures.
  const Rect px = ToPixels(Grow(current_->rect, kRingWidth + 4));
  Frame(renderer, px, kRingWidth, kAccent);
  Frame(renderer, Grow(px, -kRingWidth), 3, inner);
}

}  // namespace eng
