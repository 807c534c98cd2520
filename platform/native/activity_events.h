#pragma once
#include <mutex>
#include <vector>

#include "platform/host/window_input.h"

namespace eng {

// What the phone's activity tells the game between frames: pause and resume, the back key, the
// surface's size and touches. The activity posts them from its own thread; the game applies them to
// its input on the frame thread, in the order they came, at the start of its next frame.
class ActivityEvents {
 public:
  // The actions of the activity's touch events, numbered as the phone's motion events number them.
  enum TouchAction { kDown = 0, kUp = 1, kMove = 2, kCancel = 3, kPointerDown = 5, kPointerUp = 6 };

  void Pause();
  void Resume();
  void Back();
  void SurfaceSize(int width, int height);
  // A touch at (x, y) in surface pixels, top-left origin; actions the game does not know are dropped.
  void Touch(int action, int pointerId, float x, float y);

  // Hands everything posted so far to `input` (pause and resume as focus changes); gives how many.
  int ApplyTo(WindowInput& input);

 private:
  enum class Kind { Pause, Resume, Back, Surface, Touch };
  struct Event {
    Kind kind;
    int action = 0, pointer = 0;
    float x = 0, y = 0;
  };
  void Post(Event event);

  std::mutex mutex_;
  std::vector<Event> queued_;
  // The surface's size as the frame thread last applied it.
  int width_ = 0, height_ = 0;
};

}  // namespace eng
