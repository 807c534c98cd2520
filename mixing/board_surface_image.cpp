/*
 * Draws the board's picture, or a shared white square when it has none, coloured by the product of
 * its own colour, the material's and the caller's tint. If the material carries a second texture,
 * the composite merges the two first and the result is drawn instead.
 */
#include "mixing/board_surface_image.h"

#include "platform/render/renderer.h"

namespace parlor {
namespace {

// Built on the first call and shared by all displays from then on, so it must not be painted into.
const eng::TexturePtr& WhiteSurface() {
  static const eng::TexturePtr white = [] {
    eng::TexturePtr texture = eng::Texture::Create(1024, 1024, "board surface");
    texture->MutablePixels().Fill({255, 255, 255, 255});
    return texture;
  }();
  return white;
}

}  // namespace

void BoardSurfaceImage::DrawUi(eng::Renderer& renderer, eng::Rect rect, float alpha, eng::Color tint) {
  eng::Color c = GetColor();
  if (material_) {
    const eng::Color m = material_->GetColor("_Color");
    c = {c.r * m.r, c.g * m.g, c.b * m.b, c.a * m.a};
  }
  c = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a * alpha};
  // Leaves before the composite is refreshed, so an invisible display costs no merging.
  if (c.a <= 0 || rect.w <= 0 || rect.h <= 0) return;
  const eng::TexturePtr& main = sprite_ ? sprite_->Texture() : WhiteSurface();
  const eng::IntRect from = sprite_ ? sprite_->Rect() : main->Pixels().Bounds();
  if (material_ && material_->Kind() == eng::ShaderKind::SecondTexture && material_->GetTexture("_SecondTex")) {
    const eng::TexturePtr& shown = composite_.Refresh(main, *material_);
    renderer.Draw(shown, from, rect, c);
    return;
  }
  renderer.Draw(main, from, rect, c);
}

}  // namespace parlor
