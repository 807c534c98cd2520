#pragma once
#include <functional>
#include <memory>
#include <utility>

#include "platform/host/window_host.h"

namespace eng {
class World;
class UiSystem;
}  // namespace eng

namespace parlor {

// The game's window: draws every frame of the world into it, pauses the game clock and the music while it
// has no focus, and reports its closing through `on_quit`. Its size and whether it fills the screen are
// kept in the player's options for the next run. Null (with the reason logged) without a display.
class GameWindow {
 public:
  // `size` (width, height in screen units) as --window gave it; 0 x 0 opens the window as it was left.
  static std::unique_ptr<GameWindow> Open(eng::World& world, const eng::UiSystem& ui, eng::PresentChoice::Mode present,
                                          std::pair<int, int> size, std::function<void()> on_quit,
                                          eng::RendererChoice::Mode renderer = eng::RendererChoice::Mode::Cpu);
  ~GameWindow();
  eng::WindowHost& Host() { return *host_; }

 private:
  GameWindow(eng::World& world, std::unique_ptr<eng::WindowHost> host) : world_(world), host_(std::move(host)) {}
  eng::World& world_;
  std::unique_ptr<eng::WindowHost> host_;
  int render_hook_ = 0;
};

}  // namespace parlor
