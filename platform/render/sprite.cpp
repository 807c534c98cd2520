/*
 * Builds sprites over a whole texture or a generated checker, and converts a sprite's rectangle to
 * bottom-left coordinates.
 */
#include "platform/render/sprite.h"

namespace eng {

Sprite::Sprite(std::string name, TexturePtr texture, IntRect rect, Vec2 pivot, IntRect border)
    : name_(std::move(name)), texture_(std::move(texture)), rect_(rect), pivot_(pivot), border_(border) {}

std::shared_ptr<Sprite> Sprite::FromTexture(TexturePtr texture, std::string name) {
  // Read before texture is moved into the sprite; a null texture gives an empty rectangle.
  IntRect all = texture ? IntRect{0, 0, texture->Width(), texture->Height()} : IntRect{};
  return std::make_shared<Sprite>(std::move(name), std::move(texture), all);
}

std::shared_ptr<Sprite> Sprite::Placeholder(const std::string& name) {
  Image checker(64, 64);
  // Cells are 8 pixels square: (8, 0) is magenta, (8, 8) black.
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x)
      checker.Set(x, y, ((x / 8 + y / 8) % 2) ? Rgba8{255, 0, 255, 255} : Rgba8{0, 0, 0, 255});
  auto sprite = std::make_shared<Sprite>(name, std::make_shared<eng::Texture>(std::move(checker), name + " (missing)"),
                                         IntRect{0, 0, 64, 64});
  sprite->placeholder_ = true;
  return sprite;
}

Rect Sprite::TextureRect() const {
  // In a texture 256 high, y 10 with height 50 becomes 256 - 10 - 50 = 196.
  int h = texture_ ? texture_->Height() : 0;
  return {static_cast<float>(rect_.x), static_cast<float>(h - rect_.y - rect_.h), static_cast<float>(rect_.w),
          static_cast<float>(rect_.h)};
}

}  // namespace eng
