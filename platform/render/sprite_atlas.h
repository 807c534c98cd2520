#pragma once
#include <map>
#include <memory>
#include <string>

#include "platform/render/sprite.h"

namespace eng {

// Named sprites cut from one texture.
class SpriteAtlas {
 public:
  explicit SpriteAtlas(std::string name) : name_(std::move(name)) {}
  const std::string& Name() const { return name_; }
  // Null when the atlas has no sprite of that name.
  SpritePtr GetSprite(const std::string& sprite) const;
  void Add(SpritePtr sprite) { sprites_[sprite->Name()] = std::move(sprite); }
  size_t Count() const { return sprites_.size(); }

 private:
  std::string name_;
  std::map<std::string, SpritePtr> sprites_;
};

}  // namespace eng
