#pragma once
#include <memory>
#include <string>

#include "platform/base/math.h"
#include "platform/base/rect.h"
#include "platform/render/texture.h"

namespace eng {

// A rectangle of a texture shown as one picture: 100 texture pixels make one world unit.
class Sprite {
 public:
  static constexpr float kPixelsPerUnit = 100.f;

  // `rect` in texture pixels from the top-left corner; `pivot` 0..1 from the bottom-left corner.
  Sprite(std::string name, TexturePtr texture, IntRect rect, Vec2 pivot = {0.5f, 0.5f}, IntRect border = {});
  // The whole texture, pivot in the centre.
  static std::shared_ptr<Sprite> FromTexture(TexturePtr texture, std::string name = {});
  // A magenta and black checker standing in for a picture that could not be loaded.
  static std::shared_ptr<Sprite> Placeholder(const std::string& name);

  const std::string& Name() const { return name_; }
  const TexturePtr& Texture() const { return texture_; }
  IntRect Rect() const { return rect_; }
  // The rectangle with its origin at the texture's bottom-left corner (what paint arithmetic uses).
  eng::Rect TextureRect() const;
  Vec2 Pivot() const { return pivot_; }
  // Nine-slice borders in pixels: x left, y top, w right, h bottom.
  IntRect Border() const { return border_; }
  void SetBorder(IntRect border) { border_ = border; }
  // Size in world units.
  Vec2 Size() const { return {rect_.w / kPixelsPerUnit, rect_.h / kPixelsPerUnit}; }
  bool IsPlaceholder() const { return placeholder_; }

 private:
  std::string name_;
  TexturePtr texture_;
  IntRect rect_;
  Vec2 pivot_;
  IntRect border_;
  bool placeholder_ = false;
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace eng
