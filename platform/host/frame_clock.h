#pragma once
#include <chrono>

namespace eng {

// The real-time clock of a windowed run: how long the last frame took, capped so that a stall (a debugger,
// a dragged window) never jumps the game ahead, and a floor on the frame time so a window without vsync
// doesn't spin.
class FrameClock {
 public:
  explicit FrameClock(float minFrameSeconds = 1.f / 60.f);
  // Waits out the rest of the shortest frame, then returns the seconds since the previous call (the first
  // call returns the shortest frame), at most Time::kMaxDeltaTime.
  float Tick();

 private:
  using Clock = std::chrono::steady_clock;
  // Sleeps to `until`, learning how late the wake-ups come.
  void SleepUntil(Clock::time_point until);

  std::chrono::duration<double> minFrame_;
  Clock::time_point last_;
  bool started_ = false;
  // How long before a deadline the sleep ends: the latest recent wake-up, fading, kept between 1 and 4 ms.
  std::chrono::duration<double> margin_{0.001};
  std::chrono::duration<double> lateWake_{0};
};

}  // namespace eng
