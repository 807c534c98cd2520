#pragma once
#include <memory>

#include "platform/render/layer_composite.h"
#include "platform/render/material.h"
#include "platform/render/sprite.h"
#include "platform/world2d/world_drawable.h"

namespace eng {

// Shows a sprite at its object's place: tinted by `color`, mirrored by a negative scale or the flip flags,
// drawn through its material (a mask or second-texture material is composited on the CPU and only the
// changed rectangle goes to the window).
class SpriteRenderer : public WorldDrawable {
 public:
  // The prefab component of this class and its fields (docs/prefabs.md).
  static void RegisterPrefabType();
  const SpritePtr& GetSprite() const { return sprite_; }
  void SetSprite(SpritePtr sprite) { sprite_ = std::move(sprite); }
  Color GetColor() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  bool FlipX() const { return flipX_; }
  bool FlipY() const { return flipY_; }
  void SetFlip(bool x, bool y) {
    flipX_ = x;
    flipY_ = y;
  }
  // Null: the plain sprite material.
  const std::shared_ptr<Material>& GetMaterial() const { return material_; }
  void SetMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }
  // The world rectangle the sprite covers (ignoring rotation).
  Rect WorldBounds() const;

  void Draw(const WorldView& view) override;

 private:
  SpritePtr sprite_;
  Color color_ = Color::White();
  bool flipX_ = false, flipY_ = false;
  std::shared_ptr<Material> material_;
  LayerComposite composite_;
};

}  // namespace eng
