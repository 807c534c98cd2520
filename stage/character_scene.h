#pragma once

namespace eng {
class World;
}

namespace parlor {

// A scene showing the character alone, dressed for the start of level `levelIndex` of the packed level
// table (level 0 when that level is not there).
void BuildCharacterScene(eng::World& world, int levelIndex = 0);

}  // namespace parlor
