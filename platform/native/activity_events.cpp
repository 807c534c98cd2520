#include "platform/native/activity_events.h"

#include <string>
#include <utility>

#include "platform/base/log.h"

namespace eng {

void ActivityEvents::Post(Event event) {
  std::lock_guard lock(mutex_);
  queued_.push_back(event);
}

void ActivityEvents::Pause() { Post({Kind::Pause}); }
void ActivityEvents::Resume() { Post({Kind::Resume}); }
void ActivityEvents::Back() { Post({Kind::Back}); }
void ActivityEvents::SurfaceSize(int width, int height) {
  Post({Kind::Surface, 0, 0, static_cast<float>(width), static_cast<float>(height)});
}

void ActivityEvents::Touch(int action, int pointerId, float x, float y) {
  switch (action) {
    case kDown:
    case kUp:
    case kMove:
    case kCancel:
    case kPointerDown:
    case kPointerUp:
      return Post({Kind::Touch, action, pointerId, x, y});
    default:
      Log::Warning("activity: touch action " + std::to_string(action) + " is not one the game knows; dropped");
  }
}

int ActivityEvents::ApplyTo(WindowInput& input) {
  std::vector<Event> events;
  {
    std::lock_guard lock(mutex_);
    events.swap(queued_);
  }
  for (const Event& e : events) {
    switch (e.kind) {
      case Kind::Pause:
        input.Focus(false);
        break;
      case Kind::Resume:
        input.Focus(true);
        break;
      case Kind::Back:
        input.Back();
        break;
      case Kind::Surface:
        width_ = static_cast<int>(e.x);
        height_ = static_cast<int>(e.y);
        input.SetWindowSize(width_, height_, width_, height_);
        break;
      case Kind::Touch: {
        // Before the surface has a size there is nowhere to put a touch.
        if (width_ <= 0 || height_ <= 0) {
          Log::Warning("activity: a touch before the surface has a size; dropped");
          break;
        }
        const bool down = e.action == kDown || e.action == kPointerDown;
        const bool up = e.action == kUp || e.action == kPointerUp || e.action == kCancel;
        input.Finger(e.pointer, e.x / width_, e.y / height_, down, up);
        break;
      }
    }
  }
  return static_cast<int>(events.size());
}

}  // namespace eng
