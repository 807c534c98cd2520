#pragma once
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/handle.h"
#include "platform/base/math.h"

namespace eng {

class GameObject;

// What drives the pointer: a finger covers what it touches, a mouse does not.
enum class PointerKind { Touch, Mouse };

// The primary pointer, in screen pixels with the origin at the bottom left. Down and up hold for the
// one frame on which the press starts or ends. Hosts queue what they see; the world's input phase
// applies at most one press change a frame, so a quick tap is never lost between two frames.
class Input {
 public:
  static Vec2 PointerPosition() { return position_; }
  static bool PointerDown() { return down_; }
  static bool PointerHeld() { return held_; }
  static bool PointerUp() { return up_; }
  // What the latest applied pointer sample came from (touch until a mouse is seen).
  static PointerKind Kind() { return kind_; }
  static bool IsMouse() { return kind_ == PointerKind::Mouse; }
  // Mouse wheel notches rolled this frame: positive away from the player (a list shows what is above),
  // negative towards her. Fractions come from smooth wheels and touchpads.
  static float Wheel() { return wheel_; }
  // How far a list moves for one notch, in canvas pixels (a few lines of text).
  static constexpr float kWheelNotchPixels = 240;

  // What the host saw since the last frame.
  static void QueuePointer(Vec2 position, bool pressed, PointerKind kind = PointerKind::Touch);
  static void QueueWheel(float notches) { wheelQueued_ += notches; }
  // The input phase: applies queued pointer changes for this frame.
  static void BeginFrame();
  static void Reset();

 private:
  struct Sample {
    Vec2 position;
    bool pressed;
    PointerKind kind;
  };
  static inline std::deque<Sample> queue_;
  static inline Vec2 position_;
  static inline bool down_ = false, held_ = false, up_ = false;
  static inline PointerKind kind_ = PointerKind::Touch;
  static inline float wheel_ = 0, wheelQueued_ = 0;
};

struct RaycastHit {
  Handle<GameObject> object;
  std::string name;
};

// The screen-interface ray cast: every element under a point, topmost first. The UI layer provides it.
class UiRaycast {
 public:
  using Provider = std::function<std::vector<RaycastHit>(Vec2 screen)>;
  static void SetProvider(Provider provider) { provider_ = std::move(provider); }
  static std::vector<RaycastHit> All(Vec2 screen) { return provider_ ? provider_(screen) : std::vector<RaycastHit>{}; }

 private:
  static inline Provider provider_;
};

}  // namespace eng
