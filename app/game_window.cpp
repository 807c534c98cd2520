#include "app/game_window.h"

#include "app/app_audio.h"
#include "platform/base/log.h"
#include "platform/host/scene_renderer.h"
#include "platform/input/gamepad_input.h"
#include "platform/scene/world.h"
#include "platform/world2d/camera.h"
#include "play/player_options.h"
#include "screens/back_button.h"

namespace parlor {

std::unique_ptr<GameWindow> GameWindow::Open(eng::World& world, const eng::UiSystem& ui,
                                             eng::PresentChoice::Mode present, std::pair<int, int> size,
                                             std::function<void()> on_quit, eng::RendererChoice::Mode composer) {
  std::string error;
  const auto [keptWidth, keptHeight] = PlayerOptions::WindowSize();
  const bool asked = size.first > 0 && size.second > 0;
  const eng::WindowPlacement placement{asked ? size.first : keptWidth, asked ? size.second : keptHeight,
                                       PlayerOptions::Fullscreen()};
  auto host = eng::WindowHost::Open("Palette Parlor", eng::Camera::kCanvasWidth, eng::Camera::kCanvasHeight, present,
                                    placement, error, composer);
  if (!host) {
    eng::Log::Warning("no window: " + error);
    return nullptr;
  }
  std::unique_ptr<GameWindow> window(new GameWindow(world, std::move(host)));
  // Controllers plugged in now or later play as the keyboard does.
  eng::GamepadInput::Start();
  window->host_->SetHandlers({std::move(on_quit),
                              [&world](bool focused) {
                                world.SetPaused(!focused);
                                AppAudio::Device()->SetMusicPaused(!focused);
                                eng::Log::Info(focused ? "window focused: the game goes on"
                                                       : "window lost focus: the game waits");
                              },
                              [] { BackButton::Press(); }});
  // The full screen is kept as soon as it is chosen; the size when the window closes.
  window->host_->SetPlacementHandler([](const eng::WindowPlacement& now) {
    if (now.fullscreen != PlayerOptions::Fullscreen()) PlayerOptions::SetFullscreen(now.fullscreen);
  });
  eng::Renderer& renderer = window->host_->GetRenderer();
  const eng::UiSystem* shown = &ui;
  window->render_hook_ = world.AddHook(eng::FramePhase::Render, [&world, &renderer, shown] {
    eng::SceneRenderer::Render(world, renderer, shown);
    renderer.Present();
  });
  return window;
}

GameWindow::~GameWindow() {
  world_.RemoveHook(render_hook_);
  const eng::WindowPlacement left = host_->Placement();
  if (std::pair(left.width, left.height) != PlayerOptions::WindowSize())
    PlayerOptions::SetWindowSize(left.width, left.height);
  if (left.fullscreen != PlayerOptions::Fullscreen()) PlayerOptions::SetFullscreen(left.fullscreen);
}

}  // namespace parlor
