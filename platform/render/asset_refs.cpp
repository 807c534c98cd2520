/*
 * Holds the two installed loaders in process-wide statics and forwards each load to them, checking
 * first because calling an empty std::function would throw.
 */
#include "platform/render/asset_refs.h"

namespace eng {
namespace {

// A function-local static is built on first use, so Install works even during static
// initialisation.
AssetRefs::SpriteLoader& Sprites() {
  static AssetRefs::SpriteLoader loader;
  return loader;
}

AssetRefs::TextLoader& Texts() {
  static AssetRefs::TextLoader loader;
  return loader;
}

}  // namespace

void AssetRefs::Install(SpriteLoader sprites, TextLoader texts) {
  Sprites() = std::move(sprites);
  Texts() = std::move(texts);
}

SpritePtr AssetRefs::LoadSprite(const std::string& ref) {
  SpritePtr sprite = Sprites() ? Sprites()(ref) : nullptr;
  return sprite ? sprite : Sprite::Placeholder(ref);
}

std::optional<std::string> AssetRefs::LoadText(const std::string& path) {
  return Texts() ? Texts()(path) : std::nullopt;
}

}  // namespace eng
