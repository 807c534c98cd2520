#pragma once
#include <optional>
#include <string>

#include "data/level_config_data.h"
#include "stage/character_look.h"

namespace eng {
class World;
}

namespace parlor {

// Level `levelIndex` of the packed level table; nothing, and an error naming the index and the levels
// there are, when the table has no such level or cannot be read.
std::optional<LevelConfigData> LoadPackedLevel(int levelIndex, std::string& error);

// A scene showing the character alone under a portrait camera that her head and face fill, dressed for
// the start of `level`, with `look` on top.
void BuildCharacterScene(eng::World& world, const LevelConfigData& level, CharacterLook look = {});

}  // namespace parlor
