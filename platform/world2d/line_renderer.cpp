#include "platform/world2d/line_renderer.h"

#include <cmath>

#include "platform/scene/component_types.h"
#include "platform/scene/game_object.h"
#include "platform/scene/prefab_fields.h"

namespace eng {
namespace {
// One white pixel serves all lines: it is stretched to each segment and coloured by the draw.
const TexturePtr& WhitePixel() {
  static TexturePtr white = std::make_shared<Texture>(Image(1, 1, {255, 255, 255, 255}), "white");
  return white;
}
}  // namespace

std::vector<std::pair<Vec2, Vec2>> LineRenderer::Segments() const {
  std::vector<Vec2> pts = points_;
  // Local points are transformed before the dashes are cut, so dash and gap are world lengths
  // whatever the object's scale.
  if (!worldSpace_)
    for (Vec2& p : pts) p = gameObject()->TransformPoint(p);
  // Closing a line of two points would only draw the same stretch twice.
  if (loop_ && pts.size() > 2) pts.push_back(pts.front());
  std::vector<std::pair<Vec2, Vec2>> out;
  // The dash pattern runs on across corners, so a dashed outline looks even.
  float phase = 0, period = dash_ + gap_;
  for (size_t i = 1; i < pts.size(); ++i) {
    Vec2 a = pts[i - 1], b = pts[i];
    float len = (b - a).Length();
    // Repeated points have no direction, and dividing by their length would give NaN.
    if (len <= 0) continue;
    if (gap_ <= 0 || dash_ <= 0) {
      out.push_back({a, b});
      continue;
    }
    Vec2 dir = (b - a) / len;
    float t = 0;
    while (t < len) {
      // Each step ends at the end of the dash, of the gap or of the segment. With dash 0.2 and gap
      // 0.1, a segment of 0.25 gives one dash and 0.05 of gap; the phase stays at 0.25, so the
      // next segment starts with the other 0.05 of gap.
      float step = phase < dash_ ? std::min(dash_ - phase, len - t) : std::min(period - phase, len - t);
      if (step <= 1e-7f) break;
      if (phase < dash_) out.push_back({a + dir * t, a + dir * (t + step)});
      t += step;
      phase += step;
      // Rounding must never stall the walk: a spent period starts again.
      if (phase >= period - 1e-6f) phase = 0;
    }
  }
  return out;
}

void LineRenderer::Draw(const WorldView& view) {
  // The width is in world units: 0.05 at 128 pixels per unit is 6.4 pixels.
  float w = width_ * view.pixelsPerUnit;
  if (w <= 0) return;
  for (auto& [a, b] : Segments()) {
    Vec2 pa = view.ToCanvas(a), pb = view.ToCanvas(b);
    Vec2 d = pb - pa;
    float len = d.Length();
    if (len <= 0) continue;
    // A quad centred on the segment, turned to its direction about its centre.
    Vec2 c = (pa + pb) * 0.5f;
    float degrees = std::atan2(d.y, d.x) * 180.f / 3.14159265f;
    // From (100, 100) to (100, 300) the quad is laid flat from x = 0 to 200 around (100, 200),
    // then turned by 90 degrees to stand upright.
    view.renderer->Draw(WhitePixel(), {0, 0, 1, 1}, {c.x - len / 2, c.y - w / 2, len, w}, color_, degrees,
                        {len / 2, w / 2});
  }
}

namespace {

// A line as prefab data describes it.
struct LineRendererDef {
  std::vector<Vec2> points;
  float width = 0.05f;
  Color color = Color::White();
  bool loop = false;
  bool worldSpace = false;
  float dash = 0.2f;
  float gap = 0;
  int sortingOrder = 0;
};

const PrefabFields<LineRendererDef>& LineRendererFields() {
  using F = PrefabFields<LineRendererDef>;
  static const F fields = {
      F::Member("points", &LineRendererDef::points),
      F::Member("width", &LineRendererDef::width),
      F::Member("color", &LineRendererDef::color),
      F::Member("loop", &LineRendererDef::loop),
      F::Member("worldSpace", &LineRendererDef::worldSpace),
      F::Member("dash", &LineRendererDef::dash),
      F::Member("gap", &LineRendererDef::gap),
      F::Member("sortingOrder", &LineRendererDef::sortingOrder),
  };
  return fields;
}

}  // namespace

void LineRenderer::RegisterPrefabType() {
  ComponentTypes::Register(
      "LineRenderer",
      [](GameObject& node, JsonFieldReader& fields, PrefabLinker&) {
        auto* line = node.AddComponent<LineRenderer>();
        LineRendererDef def = LineRendererFields().Read(fields);
        line->SetPositions(std::move(def.points));
        line->SetWidth(def.width);
        line->SetColor(def.color);
        line->SetLoop(def.loop);
        line->SetUseWorldSpace(def.worldSpace);
        line->SetDashes(def.dash, def.gap);
        line->SetSortingOrder(def.sortingOrder);
      },
      LineRendererFields().Names());
}

}  // namespace eng
