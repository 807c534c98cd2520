#include "platform/host/window_host.h"

#include <SDL.h>

#include <algorithm>
#include <optional>

#include "platform/base/log.h"
#include "platform/host/web_host.h"
#include "platform/host/web_page.h"
#include "platform/input/gamepad_input.h"
#include "platform/input/nav_input.h"
#include "platform/input/text_input.h"
#include "platform/render/gl_window_presenter.h"
#include "platform/render/gpu_compositor.h"
#include "platform/render/surface_window_presenter.h"
#include "platform/services/device_info.h"
#include "platform/services/sdl_libraries.h"

namespace eng {
namespace {

constexpr int kUnfocusedWaitMs = 100;

constexpr int kMinWidth = 90;
constexpr int kMinHeight = 160;

// The size asked for, or a portrait window as tall as most of the screen allows, no taller than half the
// canvas.
SDL_Rect StartingSize(int canvasWidth, int canvasHeight, const WindowPlacement& placement) {
  if (placement.width > 0 && placement.height > 0)
    return {SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, std::max(placement.width, kMinWidth),
            std::max(placement.height, kMinHeight)};
  SDL_Rect usable{0, 0, canvasWidth / 2, canvasHeight / 2};
  SDL_GetDisplayUsableBounds(0, &usable);
  int h = std::min(canvasHeight / 2, usable.h * 9 / 10);
  int w = h * canvasWidth / canvasHeight;
  return {SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, std::max(w, kMinWidth), std::max(h, kMinHeight)};
}

// The presenter chosen, or the other one when it cannot start (GL missing; a display whose windows have no
// surface of their own).
std::unique_ptr<WindowPresenter> MakePresenter(SDL_Window* window, PresentChoice::Chosen& chosen) {
  using Mode = PresentChoice::Mode;
  std::unique_ptr<WindowPresenter> presenter;
  if (chosen.mode == Mode::Gl) presenter = GlWindowPresenter::Create(window);
  else presenter = SurfaceWindowPresenter::Create(window);
  if (presenter) return presenter;
  if (chosen.mode == Mode::Gl) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    chosen = {Mode::Surface, "GL could not start"};
    return SurfaceWindowPresenter::Create(window);
  }
  chosen = {Mode::Gl, "the window has no surface of its own"};
  return GlWindowPresenter::Create(window);
}

// The keys that play the game without a pointer.
std::optional<NavKey> NavKeyOf(const SDL_Keysym& key) {
  switch (key.sym) {
    case SDLK_TAB:
      return (key.mod & KMOD_SHIFT) ? NavKey::BackTab : NavKey::Tab;
    case SDLK_UP:
      return NavKey::Up;
    case SDLK_DOWN:
      return NavKey::Down;
    case SDLK_LEFT:
      return NavKey::Left;
    case SDLK_RIGHT:
      return NavKey::Right;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return NavKey::Enter;
    case SDLK_SPACE:
      return NavKey::Space;
    case SDLK_1:
    case SDLK_KP_1:
      return NavKey::Colour1;
    case SDLK_2:
    case SDLK_KP_2:
      return NavKey::Colour2;
    case SDLK_3:
    case SDLK_KP_3:
      return NavKey::Colour3;
    default:
      return std::nullopt;
  }
}

}  // namespace

std::unique_ptr<WindowHost> WindowHost::Open(const std::string& title, int canvasWidth, int canvasHeight,
                                             PresentChoice::Mode present, const WindowPlacement& placement,
                                             std::string& error, RendererChoice::Mode renderer) {
  if (!SdlLibraries::Video()) {
    error = std::string("no display for a window (") + SDL_GetError() + ")";
    return nullptr;
  }
  // Touches arrive as touches only; the host turns them into the pointer itself.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // The input method draws its own candidate list, and compositions of any length come whole.
  SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
  SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
  const bool renderNode = PresentChoice::HasRenderNode();
  // A browser has no render node: its frames are composed on the CPU and shown through WebGL.
  const RendererChoice::Chosen composer = RendererChoice::Choose(renderer, false, renderNode);
  PresentChoice::Chosen chosen = PresentChoice::Choose(present, WebHost::ShowsThroughGpu() || renderNode);
  // Frames composed on the GPU are shown by the same GL renderer.
  if (composer.mode == RendererChoice::Mode::Gpu) chosen = {PresentChoice::Mode::Gl, "frames composed on the GPU"};
  // Else SDL makes a GL context only to ask whether it is a software one before it backs the surface.
  if (chosen.mode == PresentChoice::Mode::Surface) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  std::unique_ptr<WindowHost> host(new WindowHost(canvasWidth, canvasHeight));
  SDL_Rect r = StartingSize(canvasWidth, canvasHeight, placement);
  const Uint32 fullscreen = placement.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
  host->window_ =
      SDL_CreateWindow(title.c_str(), r.x, r.y, r.w, r.h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | fullscreen);
  if (!host->window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  SDL_SetWindowMinimumSize(host->window_, kMinWidth, kMinHeight);
  host->windowedWidth_ = r.w;
  host->windowedHeight_ = r.h;
  host->fullscreen_ = placement.fullscreen;
  Log::Info("window: " + std::to_string(r.w) + " x " + std::to_string(r.h) +
            (placement.fullscreen ? ", full screen" : ""));
  // Text input runs only while a text field has focus.
  SDL_StopTextInput();
  if (composer.mode == RendererChoice::Mode::Gpu) {
    std::string gpuError;
    std::unique_ptr<GpuCompositor> gpu = GpuCompositor::Create(host->window_, canvasWidth, canvasHeight, gpuError);
    if (gpu) {
      Log::Info("window: frames composed and shown through " + gpu->Name() + " (" + composer.why + ")");
      host->renderer_ = Renderer::CreateOnGpu(std::move(gpu), canvasWidth, canvasHeight);
      return host;
    }
    Log::Warning("window: the GPU cannot compose the frames (" + gpuError + "); the CPU composes them");
  }
  std::unique_ptr<WindowPresenter> presenter = MakePresenter(host->window_, chosen);
  if (presenter) Log::Info("window: frames shown through " + presenter->Name() + " (" + chosen.why + ")");
  host->renderer_ = Renderer::CreateForWindow(std::move(presenter), canvasWidth, canvasHeight);
  if (!host->renderer_) {
    error = "cannot draw into the window";
    return nullptr;
  }
  if (WebPage::InBrowser()) {
    // The browser paces the frames with the screen's: none is slept out.
    host->clock_ = FrameClock(0);
    // The page's visibility is the window's focus.
    WebHost::WatchVisibility([input = &host->input_](bool visible) { input->Focus(visible); });
  }
  return host;
}

WindowHost::~WindowHost() {
  WebHost::Unwatch();
  renderer_.reset();
  if (window_) SDL_DestroyWindow(window_);
}

WindowPlacement WindowHost::Placement() const { return {windowedWidth_, windowedHeight_, fullscreen_}; }

void WindowHost::ToggleFullscreen() {
  const bool on = !fullscreen_;
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::Warning(std::string("window: cannot switch the full screen ") + (on ? "on" : "off") + ": " + SDL_GetError());
    return;
  }
  fullscreen_ = on;
  Log::Info(on ? "window: full screen" : "window: back in a window");
  renderer_->RequestPresent();
  if (onPlacement_) onPlacement_(Placement());
}

WindowHost::FrameStart WindowHost::BeginFrame() {
  FrameStart start;
  start.seconds = clock_.Tick();
  const auto polling = std::chrono::steady_clock::now();
  pointerMoves_ = 0;
  start.open = PollEvents();
  start.polling = std::chrono::steady_clock::now() - polling;
  start.pointerMoves = pointerMoves_;
  return start;
}

bool WindowHost::PollEvents() {
  int unitsW = 0, unitsH = 0, pixelsW = 0, pixelsH = 0;
  SDL_GetWindowSize(window_, &unitsW, &unitsH);
  SDL_GetWindowSizeInPixels(window_, &pixelsW, &pixelsH);
  input_.SetWindowSize(unitsW, unitsH, pixelsW, pixelsH);
  DeviceInfo::SetScreenSize(pixelsW, pixelsH);
  SDL_Event event;
  if (!input_.Focused() && !input_.Closed() && SDL_WaitEventTimeout(&event, kUnfocusedWaitMs)) Handle(event);
  while (!input_.Closed() && SDL_PollEvent(&event)) Handle(event);
  FollowTextFocus();
  return !input_.Closed();
}

void WindowHost::FollowTextFocus() {
  const bool wanted = TextInput::Wanted();
  if (wanted != textInputOn_) {
    // On phones this also shows or hides the on-screen keyboard.
    if (wanted) SDL_StartTextInput();
    else SDL_StopTextInput();
    textInputOn_ = wanted;
  }
  if (!wanted) return;
  const IntRect area = input_.ToWindow(TextInput::Area());
  SDL_Rect rect{area.x, area.y, area.w, area.h};
  if (rect.x != imeRect_.x || rect.y != imeRect_.y || rect.w != imeRect_.w || rect.h != imeRect_.h) {
    SDL_SetTextInputRect(&rect);
    imeRect_ = area;
  }
}

void WindowHost::Key(const SDL_KeyboardEvent& key) {
  const bool ctrl = (key.keysym.mod & KMOD_CTRL) != 0;
  if ((ctrl && key.keysym.sym == SDLK_v) || ((key.keysym.mod & KMOD_SHIFT) && key.keysym.sym == SDLK_INSERT)) {
    if (char* clip = SDL_GetClipboardText()) {
      if (*clip) TextInput::QueueText(clip);
      SDL_free(clip);
    }
    return;
  }
  switch (key.keysym.sym) {
    case SDLK_BACKSPACE:
      TextInput::QueueKey(TextKey::Backspace);
      break;
    case SDLK_DELETE:
      TextInput::QueueKey(TextKey::Delete);
      break;
    case SDLK_LEFT:
      TextInput::QueueKey(TextKey::Left);
      break;
    case SDLK_RIGHT:
      TextInput::QueueKey(TextKey::Right);
      break;
    case SDLK_HOME:
      TextInput::QueueKey(TextKey::Home);
      break;
    case SDLK_END:
      TextInput::QueueKey(TextKey::End);
      break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      TextInput::QueueKey(TextKey::Enter);
      break;
    default:
      break;
  }
}

void WindowHost::FirstPress() {
  if (!onFirstPress_) return;
  // Taken out first: the handler may set another.
  std::function<void()> handler = std::move(onFirstPress_);
  onFirstPress_ = nullptr;
  handler();
}

void WindowHost::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      input_.Close();
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) input_.Close();
      // A browser's focus moves with every click outside the page; its visibility stands for focus there.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && !WebPage::InBrowser()) input_.Focus(false);
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && !WebPage::InBrowser()) input_.Focus(true);
      // The window lost what it showed (uncovered, say): the next frame is shown again.
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED) renderer_->RequestPresent();
      // Only the player's own sizes are kept: not the screen's while it is filled.
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && !fullscreen_ &&
          !(SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) &&
          (event.window.data1 != windowedWidth_ || event.window.data2 != windowedHeight_)) {
        windowedWidth_ = event.window.data1;
        windowedHeight_ = event.window.data2;
        if (onPlacement_) onPlacement_(Placement());
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.type == SDL_MOUSEBUTTONDOWN) FirstPress();
      if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID)
        input_.MouseButton(event.button.x, event.button.y, event.type == SDL_MOUSEBUTTONDOWN);
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which != SDL_TOUCH_MOUSEID) {
        input_.MouseMotion(event.motion.x, event.motion.y);
        ++pointerMoves_;
      }
      break;
    case SDL_MOUSEWHEEL:
      // As the system reports it, so a "natural scrolling" setting holds in the game too.
      if (event.wheel.which != SDL_TOUCH_MOUSEID)
        input_.MouseWheel(static_cast<float>(event.wheel.mouseX), static_cast<float>(event.wheel.mouseY),
                          event.wheel.preciseY);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      if (event.type == SDL_FINGERDOWN) FirstPress();
      input_.Finger(event.tfinger.fingerId, event.tfinger.x, event.tfinger.y, event.type == SDL_FINGERDOWN,
                    event.type == SDL_FINGERUP);
      break;
    case SDL_TEXTINPUT:
      TextInput::QueueText(event.text.text);
      break;
    case SDL_TEXTEDITING:
      TextInput::QueueComposition(event.edit.text, event.edit.start);
      break;
    case SDL_TEXTEDITING_EXT:
      TextInput::QueueComposition(event.editExt.text ? event.editExt.text : "", event.editExt.start);
      SDL_free(event.editExt.text);
      break;
    case SDL_KEYDOWN:
      if (!event.key.repeat && (event.key.keysym.sym == SDLK_F11 ||
                                ((event.key.keysym.mod & KMOD_ALT) &&
                                 (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER)))) {
        ToggleFullscreen();
        break;
      }
      // Esc and the back key are the phone's back button, also while a text field is typed in.
      if (!event.key.repeat && (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK))
        input_.Back();
      else if (textInputOn_) Key(event.key);
      else if (const std::optional<NavKey> nav = NavKeyOf(event.key.keysym);
               // Held arrows and Tab repeat; a held Enter or Space presses once.
               nav && !(event.key.repeat && (nav == NavKey::Enter || nav == NavKey::Space)))
        NavInput::QueueKey(*nav, true);
      break;
    case SDL_KEYUP:
      // Let go also while typing, so no key stays held; a key that was not down is ignored.
      if (const std::optional<NavKey> nav = NavKeyOf(event.key.keysym)) {
        NavInput::QueueKey(*nav, false);
        // Shift let go before Tab: either way of Tab lets go.
        if (nav == NavKey::Tab || nav == NavKey::BackTab)
          NavInput::QueueKey(nav == NavKey::Tab ? NavKey::BackTab : NavKey::Tab, false);
      }
      break;
    default:
      GamepadInput::Handle(event);
      break;
  }
}

}  // namespace eng
