#pragma once
#include <string>
#include <vector>

namespace parlor {

// Puts the reasons the game cannot start on screen, over everything else, so a player with a window
// sees them and not an empty scene.
void ShowStartupFailure(const std::vector<std::string>& faults);

}  // namespace parlor
