#pragma once

namespace parlor {

// Lets prefabs name every screen and screen part of the game.
class ScreenTypes {
 public:
  static void RegisterAll();
};

}  // namespace parlor
