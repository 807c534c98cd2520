#pragma once
#include <memory>

#include "platform/base/handle.h"
#include "platform/base/math.h"
#include "platform/base/rect.h"
#include "platform/render/material.h"
#include "platform/render/texture.h"

namespace eng {
class GameObject;
class SpriteRenderer;
}  // namespace eng

namespace parlor {

// The mixing board's paint: a 1024 x 1024 render target shown by the mixing square's material (and the
// board's display, which shares it), stamped with the brush under the finger once a paint tick.
class BoardPainter {
 public:
  // The target's size in pixels, and the scale from the square's local units to pixels.
  static constexpr int sizeW = 1024, sizeH = 1024;

  eng::TexturePtr targetRenderTexture;
  eng::Handle<eng::SpriteRenderer> targetRenderer;
  eng::Handle<eng::GameObject> targetRoot;
  eng::TexturePtr brushTex;
  eng::Material penMat{eng::ShaderKind::Pen, "pen"};
  float alphaValue = 0.5f;

  // Takes the square as the paint target; its sprite (if it has one) gets a second-texture material.
  void Bind(eng::GameObject* square);
  // The square's material: what the board's display shows.
  const std::shared_ptr<eng::Material>& SquareMaterial() const { return squareMaterial_; }

  // A fresh white target bound as the square's "_SecondTex" (the old one goes back first).
  void InitPaint();
  // Gives the target back to the pool.
  void Release();
  // One stamp of `brushColor` at a point in the square's local space.
  void Stamp(eng::Vec3 local, eng::Color brushColor);

  // A new target of w x h cleared to opaque white.
  static eng::TexturePtr NewRenderTexture(int w, int h);
  // Where a stamp lands in a W x H target (pixels, y down): its right edge at px * sizeW + 0.7 W, its
  // lower edge at 0.7 H - py * sizeH, its size the brush size times the stamp picture's.
  static eng::Rect StampRect(int W, int H, eng::Vec2 brushSize, eng::Vec2 pen, int tw, int th);
  static void CopyTexture(const eng::TexturePtr& renderTexture, const eng::Texture& source, eng::Vec2 brushSize,
                          eng::Vec3 penpos, float alpha, eng::Material& pen, eng::Color brushColor);

 private:
  std::shared_ptr<eng::Material> squareMaterial_;
};

}  // namespace parlor
