#pragma once
#include <functional>

union SDL_Event;

namespace eng {

// Game controllers, plugged in and out while the game runs: the D-pad is the arrow keys, A is Space,
// the shoulder buttons are Shift+Tab and Tab, Start is Enter, the left stick is the stick of NavInput;
// B and Back are the phone's back button.
class GamepadInput {
 public:
  // Starts SDL's game controllers once (the ones already plugged in come as "added" events); false, with
  // the reason logged, when they cannot start.
  static bool Start();
  static bool Started() { return started_; }
  static void SetBack(std::function<void()> back) { back_ = std::move(back); }
  // A controller's event, as the window host hands them over; false for any other event.
  static bool Handle(const SDL_Event& event);
  // Without a window nobody polls SDL's events: takes the controllers' own from its queue.
  static void PollWithoutWindow();
  static int Connected();

  // How far the stick must lean before it counts, of its full travel.
  static constexpr float kDeadZone = 0.25f;

 private:
  static inline bool started_ = false;
  static inline std::function<void()> back_;
};

}  // namespace eng
