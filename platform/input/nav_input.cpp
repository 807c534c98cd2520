#include "platform/input/nav_input.h"

#include <algorithm>

namespace eng {

void NavInput::BeginFrame() {
  pressed_.fill(false);
  released_.fill(false);
  std::array<bool, kCount> changed{};
  while (!queue_.empty()) {
    const Sample s = queue_.front();
    const size_t i = Index(s.key);
    // A second change of the same key waits for the next frame, so a quick tap is seen down, then up.
    if (changed[i]) return;
    queue_.pop_front();
    if (s.down) {
      pressed_[i] = true;
      held_[i] = true;
      changed[i] = true;
    } else if (held_[i]) {
      held_[i] = false;
      released_[i] = true;
      changed[i] = true;
    }
  }
}

void NavInput::Reset() {
  queue_.clear();
  pressed_.fill(false);
  held_.fill(false);
  released_.fill(false);
  stick_ = {};
}

bool NavInput::AnyPressed() {
  return std::any_of(pressed_.begin(), pressed_.end(), [](bool p) { return p; });
}

}  // namespace eng
