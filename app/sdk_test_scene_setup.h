#pragma once

namespace eng {
class World;
class UiSystem;
class FrameCapture;
}  // namespace eng

namespace parlor {

// The SDK test scenes (the test menu and a scene each for ads, analytics, page-and-task analytics and
// device utilities), reachable with --scene and from the menu; each keeps the ads bridge of the scene
// before it.
class SdkTestSceneSetup {
 public:
  static void RegisterScenes();
  // Lets the test scenes switch scenes in this world and capture its screen.
  static void Install(eng::World& world, const eng::UiSystem& ui, eng::FrameCapture& capture);
  // Before the world goes: the scenes open and capture nothing more.
  static void Uninstall();
};

}  // namespace parlor
