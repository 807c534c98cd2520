#pragma once
#include <optional>
#include <string>

namespace eng {

// A game controller that exists only in this process (SDL's virtual joystick), for scripts that play
// with a gamepad: it is plugged in, its buttons pressed and its stick leaned, and the game hears it as
// it hears a real one, through SDL's controller events.
class VirtualGamepad {
 public:
  // Plugs it in (starting the game controllers when they are not yet); false with `error` saying why.
  static bool Attach(std::string& error);
  static void Detach();
  static bool Attached();
  // A button by name (a, b, x, y, back, start, lb, rb, up, down, left, right); false when there is no such
  // button or no controller plugged in.
  static bool SetButton(const std::string& name, bool down, std::string& error);
  // The left stick, each axis -1..1, y upwards.
  static bool SetStick(float x, float y, std::string& error);
  static bool KnownButton(const std::string& name) { return ButtonNamed(name).has_value(); }

 private:
  static std::optional<int> ButtonNamed(const std::string& name);
};

}  // namespace eng
