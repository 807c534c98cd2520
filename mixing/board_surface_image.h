#pragma once
#include <memory>

#include "platform/render/layer_composite.h"
#include "platform/render/material.h"
#include "platform/render/sprite.h"
#include "platform/ui/ui_graphic.h"

namespace parlor {

// The board's display: a screen control that shows its picture through a material (the mixing
// square's, whose second texture holds the strokes). Without a picture it shows a white square.
class BoardSurfaceImage : public eng::Cloneable<BoardSurfaceImage, eng::UiGraphic> {
 public:
  void SetSprite(eng::SpritePtr sprite) { sprite_ = std::move(sprite); }
  void SetMaterial(std::shared_ptr<eng::Material> material) { material_ = std::move(material); }
  const std::shared_ptr<eng::Material>& GetMaterial() const { return material_; }

  void DrawUi(eng::Renderer& renderer, eng::Rect rect, float alpha, eng::Color tint) override;

 private:
  eng::SpritePtr sprite_;
  std::shared_ptr<eng::Material> material_;
  eng::LayerComposite composite_;
};

}  // namespace parlor
