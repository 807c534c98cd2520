#pragma once

namespace eng {

class World;
class Renderer;
class UiSystem;

// Draws a frame of a world: every enabled camera's view of the world drawables (lower sorting orders first,
// then hierarchy order), then the screen controls on top. Pending camera captures are drawn first, each
// into its own target, and handed to their callbacks.
class SceneRenderer {
 public:
  static void Render(World& world, Renderer& renderer, const UiSystem* ui);
};

}  // namespace eng
