#pragma once
#include <string>

namespace eng {
class World;
}

namespace parlor {

// The scene the app opens on: the splash with its skip control and the consent dialog, while the game
// scene's prefabs, pictures and configuration are read a few files a frame.
class StartupScene {
 public:
  // The next scene is the one the layout names.
  static void Build(eng::World& world);
  // The start-up scene leading to another scene than the game (the ads test scene).
  static void BuildLeadingTo(eng::World& world, const std::string& nextScene);
  // The game's own consent dialog (GDPRmgr) shown on its own, to look at and try.
  static void BuildConsentDialog(eng::World& world);
};

}  // namespace parlor
