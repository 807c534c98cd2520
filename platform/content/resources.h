#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_atlas.h"

namespace eng {

// Packed resources by path, below the packed-assets folder's "Resources" (paths without extension):
// texts (.json, .txt), pictures (.png), atlases ("SpriteAtlas/<name>": <name>.png + <name>.atlas.json), sounds
// (.wav, .ogg, .mp3) and prefabs (.prefab.json, see docs/prefabs.md). Pictures under "UI/" take their
// nine-slice borders from "UI/ui.json". A missing or broken picture or atlas logs an error naming the
// resource and gives a magenta checker in its place. Loaded pictures are kept until UnloadUnused.
class Resources {
 public:
  static std::string Root();
  // Another folder (tests); empty goes back to the packed assets.
  static void SetRoot(std::string folder);

  static std::optional<std::string> LoadText(const std::string& path);
  // Null only for paths that leave the resources folder.
  static TexturePtr LoadTexture(const std::string& path);
  static SpritePtr LoadSprite(const std::string& path);
  static bool Exists(const std::string& path, const std::string& extension);
  // Never null: a broken atlas is empty and logged.
  static std::shared_ptr<SpriteAtlas> LoadAtlas(const std::string& path);
  // Null (and logged) when there is no sound file.
  static AudioClipPtr LoadAudio(const std::string& path);
  // The file a resource path names, when it stays inside the resources folder.
  static std::optional<std::string> FileFor(const std::string& path, const std::string& extension);

  // Forgets pictures nobody else holds.
  static size_t UnloadUnused();
};

}  // namespace eng
