#pragma once
#include <memory>

#include "platform/render/material.h"
#include "platform/render/texture.h"

namespace eng {

// What a sprite with a mask or second-texture material shows, kept as a texture of its own and brought up
// to date only where its picture, mask or second texture changed since the last look.
class LayerComposite {
 public:
  // The composite for this picture under this material; recomposes just the changed rectangle.
  const TexturePtr& Refresh(const TexturePtr& main, const Material& material);
  const TexturePtr& Output() const { return output_; }

 private:
  void Track(const TexturePtr& main, const TexturePtr& companion);

  TexturePtr output_;
  std::weak_ptr<Texture> main_, companion_;
  uint64_t mainSeen_ = 0, companionSeen_ = 0;
  ShaderKind kind_ = ShaderKind::Sprite;
  int reverse_ = -1;
};

}  // namespace eng
