#include "platform/input/input.h"

namespace eng {

void Input::QueuePointer(Vec2 position, bool pressed, PointerKind kind) { queue_.push_back({position, pressed, kind}); }

void Input::BeginFrame() {
  down_ = false;
  up_ = false;
  // Every notch since the last frame counts on this one.
  wheel_ = wheelQueued_;
  wheelQueued_ = 0;
  while (!queue_.empty()) {
    const Sample s = queue_.front();
    if (s.pressed != held_) {
      // A press change: take it and leave later samples for the next frames.
      queue_.pop_front();
      position_ = s.position;
      kind_ = s.kind;
      down_ = s.pressed;
      up_ = !s.pressed;
      held_ = s.pressed;
      return;
    }
    queue_.pop_front();
    position_ = s.position;
    kind_ = s.kind;
  }
}

void Input::Reset() {
  queue_.clear();
  position_ = {};
  down_ = held_ = up_ = false;
  kind_ = PointerKind::Touch;
  wheel_ = wheelQueued_ = 0;
}

}  // namespace eng
