/*
 * Checks the looks and the level before any world exists, then returns a builder that needs
 * neither option again.
 */
#include "app/character_scene_builder.h"

#include "stage/character_scene.h"

namespace parlor {

std::optional<SceneRegistry::Builder> MakeCharacterSceneBuilder(int level, const std::vector<std::string>& looks,
                                                                std::string& error) {
  std::optional<CharacterLook> look = CharacterLook::FromNames(looks, error);
  if (!look) {
    // Puts the option's name in front of the reason the helper left in error.
    error = "--look: " + error;
    return std::nullopt;
  }
  std::optional<LevelConfigData> record = LoadPackedLevel(level, error);
  if (!record) {
    error = "--level: " + error;
    return std::nullopt;
  }
  // Captured by copy, since the builder runs after these locals are gone.
  return [record = *record, look = *look](eng::World& world) { BuildCharacterScene(world, record, look); };
}

}  // namespace parlor
