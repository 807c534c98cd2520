#pragma once
#include <optional>
#include <string>
#include <vector>

#include "app/scene_registry.h"

namespace parlor {

// The "character" scene for --level and --look: nothing, with an error naming the bad option, when the
// level is not in the packed level table or a look is unknown.
std::optional<SceneRegistry::Builder> MakeCharacterSceneBuilder(int level, const std::vector<std::string>& looks,
                                                                std::string& error);

}  // namespace parlor
