#pragma once

namespace eng {
class World;
}

namespace parlor {

// Builds the game scene: the root object with the build switches, and the game's managers.
void BuildGameScene(eng::World& world);

}  // namespace parlor
