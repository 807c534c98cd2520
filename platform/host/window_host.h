#pragma once
#include <memory>
#include <string>

#include "platform/host/frame_clock.h"
#include "platform/host/window_input.h"
#include "platform/render/present_choice.h"
#include "platform/render/renderer.h"

struct SDL_Window;
union SDL_Event;
struct SDL_KeyboardEvent;

namespace eng {

// The game in a desktop window: portrait 9:16, resizable, high-DPI aware, the reference canvas letterboxed
// into it. Mouse and touch both drive the primary pointer; closing the window and focus changes go to the
// handlers the app gives.
class WindowHost {
 public:
  using Handlers = WindowInput::Handlers;

  // Null, with `error` saying why, when no window can be opened (no display). `present` says how frames
  // reach it (PresentChoice); GL that cannot start falls back to the window's surface.
  static std::unique_ptr<WindowHost> Open(const std::string& title, int canvasWidth, int canvasHeight,
                                          PresentChoice::Mode present, std::string& error);
  ~WindowHost();

  void SetHandlers(Handlers handlers) { input_.SetHandlers(std::move(handlers)); }
  // Handles what the window saw since the last call; false once it was closed. Without focus it waits a
  // little for something to happen, so a paused game doesn't burn a core.
  bool PollEvents();
  // The real time the last frame took (capped).
  float FrameSeconds() { return clock_.Tick(); }
  Renderer& GetRenderer() { return *renderer_; }
  bool Focused() const { return input_.Focused(); }

 private:
  WindowHost(int canvasWidth, int canvasHeight) : input_(canvasWidth, canvasHeight) {}
  void Handle(const SDL_Event& event);
  // Text input follows the focused text field: on while one has focus, its input method beside it.
  void FollowTextFocus();
  void Key(const SDL_KeyboardEvent& key);

  SDL_Window* window_ = nullptr;
  std::unique_ptr<Renderer> renderer_;
  WindowInput input_;
  FrameClock clock_;
  bool textInputOn_ = false;
  IntRect imeRect_;
};

}  // namespace eng
