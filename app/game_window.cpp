/*
 * Ties a host window to the world. The host's callbacks carry quitting, focus and the back button
 * into the game, while a hook in the world's Render phase draws and presents each frame. World and
 * UI are referred to, not owned, so both must outlive the window.
 */
#include "app/game_window.h"

#include "app/app_audio.h"
#include "platform/base/log.h"
#include "platform/host/scene_renderer.h"
#include "platform/scene/world.h"
#include "platform/world2d/camera.h"
#include "screens/back_button.h"

namespace parlor {

std::unique_ptr<GameWindow> GameWindow::Open(eng::World& world, const eng::UiSystem& ui,
                                             eng::PresentChoice::Mode present, std::function<void()> on_quit) {
  std::string error;
  auto host =
      eng::WindowHost::Open("Palette Parlor", eng::Camera::kCanvasWidth, eng::Camera::kCanvasHeight, present, error);
  if (!host) {
    eng::Log::Warning("no window: " + error);
    return nullptr;
  }
  // The constructor is private, so make_unique could not call it.
  std::unique_ptr<GameWindow> window(new GameWindow(world, std::move(host)));
  window->host_->SetHandlers({std::move(on_quit),
                              [&world](bool focused) {
                                world.SetPaused(!focused);
                                AppAudio::Device()->SetMusicPaused(!focused);
                                eng::Log::Info(focused ? "window focused: the game goes on"
                                                       : "window lost focus: the game waits");
                              },
                              [] { BackButton::Press(); }});
  eng::Renderer& renderer = window->host_->GetRenderer();
  const eng::UiSystem* shown = &ui;
  window->render_hook_ = world.AddHook(eng::FramePhase::Render, [&world, &renderer, shown] {
    eng::SceneRenderer::Render(world, renderer, shown);
    renderer.Present();
  });
  return window;
}

// The hook draws with the renderer obtained from `host_`. Members are destroyed after this body,
// so the hook is gone before the host is.
GameWindow::~GameWindow() { world_.RemoveHook(render_hook_); }

}  // namespace parlor
