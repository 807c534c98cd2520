#include "platform/input/gamepad_input.h"

#include <SDL.h>

#include <cmath>
#include <map>
#include <string>

#include "platform/base/log.h"
#include "platform/base/math.h"
#include "platform/input/nav_input.h"

namespace eng {
namespace {

// The open controllers by their joystick instance.
std::map<SDL_JoystickID, SDL_GameController*>& Open() {
  static std::map<SDL_JoystickID, SDL_GameController*> open;
  return open;
}

float Axis(Sint16 value) {
  const float v = std::max(-1.f, value / 32767.f);
  return std::fabs(v) < GamepadInput::kDeadZone ? 0.f : v;
}

void Added(int deviceIndex) {
  SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
  if (!pad) {
    Log::Warning(std::string("gamepad: cannot open controller ") + std::to_string(deviceIndex) + ": " + SDL_GetError());
    return;
  }
  const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
  if (Open().count(id)) {
    SDL_GameControllerClose(pad);
    return;
  }
  Open()[id] = pad;
  const char* name = SDL_GameControllerName(pad);
  Log::Info(std::string("gamepad: connected ") + (name ? name : "a controller"));
}

void Removed(SDL_JoystickID id) {
  const auto it = Open().find(id);
  if (it == Open().end()) return;
  SDL_GameControllerClose(it->second);
  Open().erase(it);
  // A stick that was leaning when the cable came out stops leaning.
  NavInput::SetStick({});
  Log::Info("gamepad: disconnected");
}

void Button(Uint8 button, bool down, const std::function<void()>& back) {
  auto key = [down](NavKey k) { NavInput::QueueKey(k, down); };
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return key(NavKey::Space);
    case SDL_CONTROLLER_BUTTON_START:
      return key(NavKey::Enter);
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return key(NavKey::Up);
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return key(NavKey::Down);
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return key(NavKey::Left);
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return key(NavKey::Right);
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return key(NavKey::BackTab);
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return key(NavKey::Tab);
    case SDL_CONTROLLER_BUTTON_B:
    case SDL_CONTROLLER_BUTTON_BACK:
      if (down && back) back();
      return;
    default:
      return;
  }
}

}  // namespace

bool GamepadInput::Start() {
  if (started_) return true;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    Log::Warning(std::string("gamepad: game controllers cannot start: ") + SDL_GetError());
    return false;
  }
  started_ = true;
  return true;
}

bool GamepadInput::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      Added(event.cdevice.which);
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      Removed(event.cdevice.which);
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (Open().count(event.cbutton.which))
        Button(event.cbutton.button, event.type == SDL_CONTROLLERBUTTONDOWN, back_);
      return true;
    case SDL_CONTROLLERAXISMOTION: {
      const auto it = Open().find(event.caxis.which);
      if (it == Open().end()) return true;
      if (event.caxis.axis != SDL_CONTROLLER_AXIS_LEFTX && event.caxis.axis != SDL_CONTROLLER_AXIS_LEFTY) return true;
      SDL_GameController* pad = it->second;
      // The stick's y grows downwards on the controller and upwards on the canvas.
      NavInput::SetStick({Axis(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX)),
                          -Axis(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY))});
      return true;
    }
    default:
      return event.type >= SDL_CONTROLLERAXISMOTION && event.type <= SDL_CONTROLLERSENSORUPDATE;
  }
}

void GamepadInput::PollWithoutWindow() {
  if (!started_ || SDL_WasInit(SDL_INIT_VIDEO)) return;
  SDL_PumpEvents();
  SDL_Event events[32];
  for (int n; (n = SDL_PeepEvents(events, 32, SDL_GETEVENT, SDL_CONTROLLERAXISMOTION, SDL_CONTROLLERSENSORUPDATE)) > 0;)
    for (int i = 0; i < n; ++i) Handle(events[i]);
  // The raw joystick events of the same controllers are not used; they would only pile up.
  SDL_FlushEvents(SDL_JOYAXISMOTION, SDL_JOYBATTERYUPDATED);
}

int GamepadInput::Connected() { return static_cast<int>(Open().size()); }

}  // namespace eng
