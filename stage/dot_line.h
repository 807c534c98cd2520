#pragma once
#include <array>
#include <vector>

#include "platform/base/handle.h"
#include "platform/base/math.h"
#include "platform/scene/component.h"
#include "platform/world2d/line_renderer.h"
#include "platform/world2d/sprite_renderer.h"

namespace parlor {

// The dotted outline: a closed rectangle of five points on a line renderer, fitted around a layer's
// sprite or an object's box collider. The outline's look lives on this component, so a copy of the
// template draws the same dashes.
class DotLine : public eng::Cloneable<DotLine> {
 public:
  using Corners = std::array<eng::Vec3, 5>;

  float width = 0.06f;
  eng::Color color{1, 1, 1, 1};
  float dash = 0.18f, gap = 0.12f;
  int sortingOrder = 900;

  eng::Handle<eng::LineRenderer> lineRenderer;

  // (w, h) the sprite's rectangle in pixels, k the scale it is shown at, `position` its world position.
  static Corners SpriteCorners(eng::Vec2 sizePixels, float k, eng::Vec3 position, eng::Vec3 offset);
  // (w, h) and (ox, oy) the collider's size and offset, k the level base's x scale.
  static Corners BoxCorners(eng::Vec2 size, eng::Vec2 colliderOffset, float k, eng::Vec3 position, eng::Vec3 offset);

  // The pieces of a picture that stand apart: columns with no visible pixel part them, and each piece
  // is the box (in the sprite's pixels, from its top-left corner) around its visible pixels.
  static std::vector<eng::IntRect> SeparatePieces(const eng::Sprite& sprite);

  void InitFromSprite(const eng::SpriteRenderer& sp, eng::Vec3 offset);
  // Fits the outline around `piece` of the layer's sprite, given in the sprite's pixels from its top-left.
  void InitFromSpritePiece(const eng::SpriteRenderer& sp, eng::IntRect piece, eng::Vec3 offset);
  void InitFromBoxCollider(const eng::GameObject& target, eng::Vec3 offset);
  Corners Positions() const { return positions_; }

  static void RegisterPrefabType();

 protected:
  void Awake() override;

 private:
  void Apply(const Corners& corners);
  Corners positions_{};
};

}  // namespace parlor
