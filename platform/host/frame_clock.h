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
  std::chrono::duration<double> minFrame_;
  Clock::time_point last_;
  bool started_ = false;
};

}  // namespace eng
