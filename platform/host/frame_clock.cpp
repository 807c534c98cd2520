#include "platform/host/frame_clock.h"

#include <algorithm>
#include <thread>

#include "platform/scene/game_time.h"

namespace eng {

FrameClock::FrameClock(float minFrameSeconds) : minFrame_(minFrameSeconds) {}

float FrameClock::Tick() {
  Clock::time_point now = Clock::now();
  if (!started_) {
    started_ = true;
    last_ = now;
    return static_cast<float>(minFrame_.count());
  }
  const Clock::time_point due = last_ + std::chrono::duration_cast<Clock::duration>(minFrame_);
  if (now < due) {
    // A sleep can wake a millisecond or more late on a busy machine: it stops short, and the rest is yielded.
    constexpr auto kSleepMargin = std::chrono::milliseconds(1);
    if (due - now > kSleepMargin) std::this_thread::sleep_until(due - kSleepMargin);
    while ((now = Clock::now()) < due) std::this_thread::yield();
  }
  double seconds = std::chrono::duration<double>(now - last_).count();
  last_ = now;
  return std::min(static_cast<float>(seconds), Time::kMaxDeltaTime);
}

}  // namespace eng
