#pragma once
#include <functional>
#include <optional>
#include <string>

#include "platform/render/sprite.h"

namespace eng {

// How components reading prefab fields reach packed assets that a later layer loads: the content layer
// installs its loaders before the first prefab is built.
class AssetRefs {
 public:
  using SpriteLoader = std::function<SpritePtr(const std::string& ref)>;
  using TextLoader = std::function<std::optional<std::string>(const std::string& path)>;

  static void Install(SpriteLoader sprites, TextLoader texts);
  // "UI/card" is a picture, "SpriteAtlas/ToolIcon#YanYing" a sprite of an atlas; never null (a
  // placeholder when missing or when nothing is installed).
  static SpritePtr LoadSprite(const std::string& ref);
  // A text resource by path; nothing when it is missing or nothing is installed.
  static std::optional<std::string> LoadText(const std::string& path);
};

}  // namespace eng
