#pragma once
#include <chrono>
#include <functional>

namespace eng {

// The real-time clock of a windowed run: how long the last frame took, capped so that a stall (a debugger,
// a dragged window) never jumps the game ahead, and a floor on the frame time so a window without vsync
// doesn't spin.
class FrameClock {
 public:
  using Clock = std::chrono::steady_clock;
  // Blocks the calling thread until about `deadline`; the clock asks again should it wake early.
  using Sleeper = std::function<void(Clock::time_point deadline)>;

  explicit FrameClock(float minFrameSeconds = 1.f / 60.f, Sleeper sleeper = {});
  // Sleeps out the rest of the shortest frame (deadlines one shortest frame apart, so frames keep their rate
  // though a sleep wakes late), then returns the seconds since the previous call (the first call returns the
  // shortest frame), at most Time::kMaxDeltaTime.
  float Tick();

 private:
  std::chrono::duration<double> minFrame_;
  Sleeper sleeper_;
  Clock::time_point last_;
  // When the current frame may end: one shortest frame after the previous deadline.
  Clock::time_point due_;
  bool started_ = false;
};

}  // namespace eng
