#include "stage/dot_line.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/content/prefab.h"
#include "platform/scene/game_object.h"
#include "platform/world2d/box_collider_2d.h"
#include "stage/canvas_controller.h"

namespace parlor {
namespace {

// The first corner is repeated as the fifth point, which closes the line.
DotLine::Corners Rectangle(float left, float right, float top, float bottom, float z) {
  return {eng::Vec3{left, top, z}, {right, top, z}, {right, bottom, z}, {left, bottom, z}, {left, top, z}};
}

// A pixel at or below this alpha shows nothing.
constexpr std::uint8_t kInvisibleAlpha = 10;

// Without a stage or a current level base the scale is 1, so a box is then outlined at its plain
// size.
float LevelBaseScale() {
  CanvasController* stage = CanvasController::Ins.Get();
  eng::GameObject* base = stage ? stage->curLevelBase.Get() : nullptr;
  return base ? base->LocalScale().x : 1.f;
}

}  // namespace

DotLine::Corners DotLine::SpriteCorners(eng::Vec2 sizePixels, float k, eng::Vec3 position, eng::Vec3 offset) {
  // Half the shown size, still in pixels. A width of 200 at k 0.5 gives hw 50; with position.x 1
  // and no offset the sides lie at 0.5 and 1.5.
  const float hw = sizePixels.x * 0.5f * k, hh = sizePixels.y * 0.5f * k;
  // The sum is taken in pixels and divided by 100 as a whole: the position enters in pixels too.
  const float x = position.x * 100, y = position.y * 100;
  return Rectangle(offset.x + (x - hw) / 100, offset.x + (x + hw) / 100, offset.y + (y + hh) / 100,
                   offset.y + (y - hh) / 100, offset.z);
}

DotLine::Corners DotLine::BoxCorners(eng::Vec2 size, eng::Vec2 colliderOffset, float k, eng::Vec3 position,
                                     eng::Vec3 offset) {
  const float cx = position.x + colliderOffset.x, cy = position.y + colliderOffset.y;
  // Collider sizes are in units already, so nothing is divided by 100 here: width 2 at k 0.5 gives
  // hw 0.5.
  const float hw = size.x * 0.5f * k, hh = size.y * 0.5f * k;
  return Rectangle(offset.x + cx - hw, offset.x + cx + hw, offset.y + cy + hh, offset.y + cy - hh, offset.z);
}

void DotLine::Awake() {
  eng::LineRenderer* line = gameObject()->GetComponent<eng::LineRenderer>();
  if (!line) line = gameObject()->AddComponent<eng::LineRenderer>();
  // The corners are world coordinates; in local space this object's own transform would move them
  // a second time.
  line->SetUseWorldSpace(true);
  // Nothing in this class copies these settings again, so a field changed after Awake does not
  // reach the line by itself.
  line->SetWidth(width);
  line->SetColor(color);
  line->SetDashes(dash, gap);
  line->SetSortingOrder(sortingOrder);
  lineRenderer = line;
}

void DotLine::Apply(const Corners& corners) {
  positions_ = corners;
  if (eng::LineRenderer* line = lineRenderer.Get()) {
    std::vector<eng::Vec2> points;
    // The renderer takes flat points; z survives in positions_ alone.
    for (const eng::Vec3& p : corners) points.push_back({p.x, p.y});
    line->SetPositions(std::move(points));
  }
}

void DotLine::InitFromSprite(const eng::SpriteRenderer& sp, eng::Vec3 offset) {
  const eng::SpritePtr& sprite = sp.GetSprite();
  if (!sprite) return;
  // The character root is scaled under the level base, so the layer's own world scale is what it shows at.
  const float k = std::fabs(sp.gameObject()->LossyScale().x);
  Apply(SpriteCorners({static_cast<float>(sprite->Rect().w), static_cast<float>(sprite->Rect().h)}, k,
                      sp.gameObject()->Position(), offset));
}

std::vector<eng::IntRect> DotLine::SeparatePieces(const eng::Sprite& sprite) {
  std::vector<eng::IntRect> pieces;
  const eng::TexturePtr& texture = sprite.Texture();
  if (!texture) return pieces;
  const eng::Image& pixels = texture->Pixels();
  const eng::IntRect r = sprite.Rect();
  int top = r.h, bottom = -1, left = -1;
  for (int x = 0; x <= r.w; ++x) {
    int columnTop = r.h, columnBottom = -1;
    for (int y = 0; x < r.w && y < r.h; ++y) {
      const int px = r.x + x, py = r.y + y;
      if (px < 0 || py < 0 || px >= pixels.Width() || py >= pixels.Height()) continue;
      if (pixels.At(px, py).a <= kInvisibleAlpha) continue;
      columnTop = std::min(columnTop, y);
      columnBottom = std::max(columnBottom, y);
    }
    if (columnBottom >= 0) {
      if (left < 0) left = x;
      top = std::min(top, columnTop);
      bottom = std::max(bottom, columnBottom);
    } else if (left >= 0) {
      pieces.push_back({left, top, x - left, bottom + 1 - top});
      top = r.h, bottom = -1, left = -1;
    }
  }
  return pieces;
}

void DotLine::InitFromSpritePiece(const eng::SpriteRenderer& sp, eng::IntRect piece, eng::Vec3 offset) {
  const eng::SpritePtr& sprite = sp.GetSprite();
  if (!sprite) return;
  const eng::Vec3 scale = sp.gameObject()->LossyScale();
  const float k = std::fabs(scale.x);
  const eng::IntRect r = sprite->Rect();
  // The piece's middle from the sprite's pivot, in the sprite's pixels with y up.
  const float dx = piece.x + piece.w * 0.5f - r.w * sprite->Pivot().x;
  const float dy = r.h - (piece.y + piece.h * 0.5f) - r.h * sprite->Pivot().y;
  const eng::Vec3 at = sp.gameObject()->Position() + eng::Vec3{dx * scale.x / 100, dy * scale.y / 100, 0};
  Apply(SpriteCorners({static_cast<float>(piece.w), static_cast<float>(piece.h)}, k, at, offset));
}

void DotLine::InitFromBoxCollider(const eng::GameObject& target, eng::Vec3 offset) {
  const eng::BoxCollider2D* box = target.GetComponent<eng::BoxCollider2D>();
  if (!box) return;
  Apply(BoxCorners(box->Size(), box->Offset(), LevelBaseScale(), target.Position(), offset));
}

void DotLine::RegisterPrefabType() {
  eng::Prefab::RegisterComponent("DotLine", [](eng::GameObject& node, eng::JsonFieldReader& f, eng::PrefabLinker&) {
    auto* line = node.AddComponent<DotLine>();
    f.Read("width", line->width);
    f.Read("color", line->color);
    f.Read("dash", line->dash);
    f.Read("gap", line->gap);
    f.Read("sortingOrder", line->sortingOrder);
  });
}

}  // namespace parlor
