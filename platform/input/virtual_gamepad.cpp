#include "platform/input/virtual_gamepad.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/base/log.h"
#include "platform/input/gamepad_input.h"

namespace eng {
namespace {

SDL_Joystick* joystick = nullptr;
int deviceIndex = -1;

Sint16 AxisValue(float v) { return static_cast<Sint16>(std::lround(std::clamp(v, -1.f, 1.f) * 32767)); }

}  // namespace

std::optional<int> VirtualGamepad::ButtonNamed(const std::string& name) {
  static const std::pair<const char*, SDL_GameControllerButton> kButtons[] = {
      {"a", SDL_CONTROLLER_BUTTON_A},
      {"b", SDL_CONTROLLER_BUTTON_B},
      {"x", SDL_CONTROLLER_BUTTON_X},
      {"y", SDL_CONTROLLER_BUTTON_Y},
      {"back", SDL_CONTROLLER_BUTTON_BACK},
      {"start", SDL_CONTROLLER_BUTTON_START},
      {"lb", SDL_CONTROLLER_BUTTON_LEFTSHOULDER},
      {"rb", SDL_CONTROLLER_BUTTON_RIGHTSHOULDER},
      {"up", SDL_CONTROLLER_BUTTON_DPAD_UP},
      {"down", SDL_CONTROLLER_BUTTON_DPAD_DOWN},
      {"left", SDL_CONTROLLER_BUTTON_DPAD_LEFT},
      {"right", SDL_CONTROLLER_BUTTON_DPAD_RIGHT}};
  for (const auto& [n, button] : kButtons)
    if (name == n) return static_cast<int>(button);
  return std::nullopt;
}

bool VirtualGamepad::Attach(std::string& error) {
  if (joystick) return true;
  if (!GamepadInput::Start()) {
    error = std::string("game controllers cannot start: ") + SDL_GetError();
    return false;
  }
  deviceIndex = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                          SDL_CONTROLLER_BUTTON_MAX, 0);
  if (deviceIndex < 0) {
    error = std::string("cannot plug in a virtual game controller: ") + SDL_GetError();
    return false;
  }
  // Its buttons and axes in SDL's own controller order, so it maps one to one.
  char guid[64];
  SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(deviceIndex), guid, sizeof guid);
  std::string mapping = std::string(guid) + ",Virtual Parlor Pad,";
  for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
    if (const char* n = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(b)))
      mapping += std::string(n) + ":b" + std::to_string(b) + ",";
  for (int a = 0; a < SDL_CONTROLLER_AXIS_MAX; ++a)
    if (const char* n = SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(a)))
      mapping += std::string(n) + ":a" + std::to_string(a) + ",";
  if (SDL_GameControllerAddMapping(mapping.c_str()) < 0)
    Log::Warning(std::string("virtual game controller: its mapping was refused: ") + SDL_GetError());
  joystick = SDL_JoystickOpen(deviceIndex);
  if (!joystick) {
    error = std::string("cannot open the virtual game controller: ") + SDL_GetError();
    SDL_JoystickDetachVirtual(deviceIndex);
    deviceIndex = -1;
    return false;
  }
  // The triggers rest at the bottom of their travel.
  SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERLEFT, -32768);
  SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);
  return true;
}

void VirtualGamepad::Detach() {
  if (!joystick) return;
  SDL_JoystickClose(joystick);
  joystick = nullptr;
  SDL_JoystickDetachVirtual(deviceIndex);
  deviceIndex = -1;
}

bool VirtualGamepad::Attached() { return joystick != nullptr; }

bool VirtualGamepad::SetButton(const std::string& name, bool down, std::string& error) {
  const std::optional<int> button = ButtonNamed(name);
  if (!button) {
    error = "no gamepad button '" + name + "'";
    return false;
  }
  if (!joystick) {
    error = "no gamepad plugged in (pad attach first)";
    return false;
  }
  SDL_JoystickSetVirtualButton(joystick, *button, down ? SDL_PRESSED : SDL_RELEASED);
  return true;
}

bool VirtualGamepad::SetStick(float x, float y, std::string& error) {
  if (!joystick) {
    error = "no gamepad plugged in (pad attach first)";
    return false;
  }
  SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, AxisValue(x));
  SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, AxisValue(-y));
  return true;
}

}  // namespace eng
