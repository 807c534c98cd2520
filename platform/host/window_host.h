#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "platform/host/frame_clock.h"
#include "platform/host/window_input.h"
#include "platform/render/present_choice.h"
#include "platform/render/renderer.h"
#include "platform/render/renderer_choice.h"

struct SDL_Window;
union SDL_Event;
struct SDL_KeyboardEvent;

namespace eng {

// How the window opens, and how it was left: its size in screen units while windowed (0 x 0: as tall as
// most of the screen allows) and whether it fills the screen.
struct WindowPlacement {
  int width = 0;
  int height = 0;
  bool fullscreen = false;
};

// The game in a desktop window: portrait 9:16, resizable, high-DPI aware, the reference canvas letterboxed
// into it. Mouse and touch both drive the primary pointer; closing the window and focus changes go to the
// handlers the app gives. F11 and Alt+Enter switch between the window and the full screen.
class WindowHost {
 public:
  using Handlers = WindowInput::Handlers;

  // Null, with `error` saying why, when no window can be opened (no display). `present` says how frames
  // reach it (PresentChoice); GL that cannot start falls back to the window's surface. `renderer` says who
  // composes them (RendererChoice); a GPU that cannot start leaves the composing to the CPU.
  static std::unique_ptr<WindowHost> Open(const std::string& title, int canvasWidth, int canvasHeight,
                                          PresentChoice::Mode present, const WindowPlacement& placement,
                                          std::string& error,
                                          RendererChoice::Mode renderer = RendererChoice::Mode::Cpu);
  ~WindowHost();

  void SetHandlers(Handlers handlers) { input_.SetHandlers(std::move(handlers)); }
  // Told each time the player resizes the window or switches the full screen on or off.
  void SetPlacementHandler(std::function<void(const WindowPlacement&)> handler) { onPlacement_ = std::move(handler); }
  // The size the window has when not filling the screen, and whether it fills it now.
  WindowPlacement Placement() const;
  void ToggleFullscreen();
  // Runs once, at the player's first press of a mouse button or first touch (a browser starts sound then).
  void OnFirstPress(std::function<void()> handler) { onFirstPress_ = std::move(handler); }
  // How a frame began: whether the window is still open, the real time the last frame took (capped), and
  // how long handling the window's events took.
  struct FrameStart {
    bool open = true;
    float seconds = 0;
    std::chrono::nanoseconds polling{0};
    int pointerMoves = 0;  // mouse motions read
  };
  // Sleeps out the frame's time, then handles what the window saw meanwhile, so an event reaches the
  // present that follows it.
  FrameStart BeginFrame();
  // Handles what the window saw since the last call; false once it was closed. Without focus it waits a
  // little for something to happen, so a paused game doesn't burn a core.
  bool PollEvents();
  // Frames paced by this clock from now on.
  void UseClock(FrameClock clock) { clock_ = std::move(clock); }
  Renderer& GetRenderer() { return *renderer_; }
  bool Focused() const { return input_.Focused(); }

 private:
  WindowHost(int canvasWidth, int canvasHeight) : input_(canvasWidth, canvasHeight) {}
  void Handle(const SDL_Event& event);
  // Text input follows the focused text field: on while one has focus, its input method beside it.
  void FollowTextFocus();
  void Key(const SDL_KeyboardEvent& key);
  void FirstPress();

  SDL_Window* window_ = nullptr;
  std::unique_ptr<Renderer> renderer_;
  WindowInput input_;
  FrameClock clock_;
  bool textInputOn_ = false;
  IntRect imeRect_;
  // The windowed size, kept while the window fills the screen.
  int windowedWidth_ = 0;
  int windowedHeight_ = 0;
  bool fullscreen_ = false;
  int pointerMoves_ = 0;
  std::function<void(const WindowPlacement&)> onPlacement_;
  std::function<void()> onFirstPress_;
};

}  // namespace eng
