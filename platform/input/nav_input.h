#pragma once
#include <array>
#include <deque>

#include "platform/base/math.h"

namespace eng {

// The keys that play the game without a pointer: keyboard and gamepad come in as the same keys (the
// D-pad is the arrows, A is Space, the shoulder buttons are Tab and Shift+Tab).
enum class NavKey { Tab, BackTab, Up, Down, Left, Right, Enter, Space, Colour1, Colour2, Colour3, Count };

// Navigation keys and the left stick between the hosts (window, gamepad, script) and the game. A key
// press and its release that come between two frames still take a frame each, as a pointer tap does.
class NavInput {
 public:
  // A key went down (`down`; a held key's repeats count as presses too) or up.
  static void QueueKey(NavKey key, bool down) { queue_.push_back({key, down}); }
  // The left stick, each axis -1..1, y upwards.
  static void SetStick(Vec2 stick) { stick_ = stick; }
  // Applies what was queued: at most one change per key a frame.
  static void BeginFrame();
  static void Reset();

  static bool Pressed(NavKey key) { return pressed_[Index(key)]; }
  static bool Held(NavKey key) { return held_[Index(key)]; }
  static bool Released(NavKey key) { return released_[Index(key)]; }
  static Vec2 Stick() { return stick_; }
  // A key went down this frame.
  static bool AnyPressed();

 private:
  struct Sample {
    NavKey key;
    bool down;
  };
  static constexpr size_t kCount = static_cast<size_t>(NavKey::Count);
  static size_t Index(NavKey key) { return static_cast<size_t>(key); }

  static inline std::deque<Sample> queue_;
  static inline std::array<bool, kCount> pressed_{}, held_{}, released_{};
  static inline Vec2 stick_;
};

}  // namespace eng
