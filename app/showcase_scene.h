#pragma once

namespace eng {
class World;
}

namespace parlor {

// A scene that shows what the engine draws: a tinted sprite, a masked sprite half revealed by brush stamps
// inside a dashed outline, Chinese, English and Thai text, a button and a filled bar.
class ShowcaseScene {
 public:
  static void Build(eng::World& world);
};

}  // namespace parlor
