#include "platform/world2d/sprite_renderer.h"

#include <cmath>

#include "platform/render/asset_refs.h"
#include "platform/scene/component_types.h"
#include "platform/scene/game_object.h"
#include "platform/scene/prefab_fields.h"

namespace eng {

// A 2 by 1 sprite with a centred pivot at the origin gives {-1, -0.5, 2, 1}. Without a sprite the
// rectangle is empty.
Rect SpriteRenderer::WorldBounds() const {
  if (!sprite_) return {};
  Vec3 p = gameObject()->Position(), s = gameObject()->LossyScale();
  Vec2 size = sprite_->Size();
  float w = size.x * std::fabs(s.x), h = size.y * std::fabs(s.y);
  return {p.x - w * sprite_->Pivot().x, p.y - h * sprite_->Pivot().y, w, h};
}

void SpriteRenderer::Draw(const WorldView& view) {
  if (!sprite_ || !sprite_->Texture()) return;
  Vec3 scale = gameObject()->LossyScale();
  if (scale.x == 0 || scale.y == 0) return;
  Vec2 size = sprite_->Size();
  float w = size.x * std::fabs(scale.x) * view.pixelsPerUnit, h = size.y * std::fabs(scale.y) * view.pixelsPerUnit;
  // A flip flag and a negative scale on the same axis cancel each other out.
  bool mirrorX = flipX_ != (scale.x < 0), mirrorY = flipY_ != (scale.y < 0);
  // The pivot, in pixels from the drawn rectangle's top-left corner, after mirroring.
  Vec2 pivot = sprite_->Pivot();
  // The pivot is measured from the bottom but canvas y runs down, hence the inverted vertical
  // case: pivot.y = 0 with h = 100 gives py = 100, which puts the sprite's bottom edge on the
  // object.
  float px = (mirrorX ? 1 - pivot.x : pivot.x) * w, py = (mirrorY ? pivot.y : 1 - pivot.y) * h;
  Vec2 at = view.ToCanvas(gameObject()->Position().xy());
  TexturePtr texture = sprite_->Texture();
  Color tint = color_;
  if (material_ && material_->Kind() != ShaderKind::Sprite && material_->Kind() != ShaderKind::Brush &&
      material_->Kind() != ShaderKind::Pen) {
    // The composite stands in for the sprite's texture but is drawn with the same source
    // rectangle; the other kinds only multiply the tint.
    texture = composite_.Refresh(texture, *material_);
    Color c = material_->GetColor("_Color");
    tint = {tint.r * c.r, tint.g * c.g, tint.b * c.b, tint.a * c.a};
  } else if (material_) {
    Color c = material_->GetColor("_Color");
    tint = {tint.r * c.r, tint.g * c.g, tint.b * c.b, tint.a * c.a};
  }
  // The angle is negated because the canvas y axis points the other way from the world's, and the
  // turn is made about the pivot.
  view.renderer->Draw(texture, sprite_->Rect(), {at.x - px, at.y - py, w, h}, tint, -gameObject()->Rotation(), {px, py},
                      mirrorX, mirrorY);
}

namespace {

// A sprite renderer as prefab data describes it; without a sprite the renderer keeps its own.
struct SpriteRendererDef {
  std::optional<std::string> sprite;
  Color color = Color::White();
  int sortingOrder = 0;
  bool flipX = false;
  bool flipY = false;
};

const PrefabFields<SpriteRendererDef>& SpriteRendererFields() {
  using F = PrefabFields<SpriteRendererDef>;
  static const F fields = {
      F::Member("sprite", &SpriteRendererDef::sprite),
      F::Member("color", &SpriteRendererDef::color),
      F::Member("sortingOrder", &SpriteRendererDef::sortingOrder),
      F::Member("flipX", &SpriteRendererDef::flipX),
      F::Member("flipY", &SpriteRendererDef::flipY),
  };
  return fields;
}

}  // namespace

void SpriteRenderer::RegisterPrefabType() {
  ComponentTypes::Register(
      "SpriteRenderer",
      [](GameObject& node, JsonFieldReader& fields, PrefabLinker&) {
        auto* renderer = node.AddComponent<SpriteRenderer>();
        const SpriteRendererDef def = SpriteRendererFields().Read(fields);
        if (def.sprite) renderer->SetSprite(AssetRefs::LoadSprite(*def.sprite));
        renderer->SetColor(def.color);
        renderer->SetSortingOrder(def.sortingOrder);
        renderer->SetFlip(def.flipX, def.flipY);
      },
      SpriteRendererFields().Names());
}

}  // namespace eng
