#include "platform/host/frame_clock.h"

#include <algorithm>
#include <thread>
#include <utility>

#include "platform/scene/game_time.h"

namespace eng {

FrameClock::FrameClock(float minFrameSeconds, Sleeper sleeper)
    : minFrame_(minFrameSeconds), sleeper_(std::move(sleeper)) {
  if (!sleeper_) sleeper_ = [](Clock::time_point deadline) { std::this_thread::sleep_until(deadline); };
}

float FrameClock::Tick() {
  Clock::time_point now = Clock::now();
  if (!started_) {
    started_ = true;
    last_ = now;
    return static_cast<float>(minFrame_.count());
  }
  const Clock::time_point due = last_ + std::chrono::duration_cast<Clock::duration>(minFrame_);
  // Asleep the whole wait: a wake-up a little late costs less than a core kept busy every frame.
  while (now < due) {
    sleeper_(due);
    now = Clock::now();
  }
  double seconds = std::chrono::duration<double>(now - last_).count();
  last_ = now;
  return std::min(static_cast<float>(seconds), Time::kMaxDeltaTime);
}

}  // namespace eng
