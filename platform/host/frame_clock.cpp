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
  const auto frame = std::chrono::duration_cast<Clock::duration>(minFrame_);
  Clock::time_point now = Clock::now();
  if (!started_) {
    started_ = true;
    last_ = now;
    due_ = now + frame;
    return static_cast<float>(minFrame_.count());
  }
  // Asleep the whole wait: a wake-up a little late costs less than a core kept busy every frame.
  while (now < due_) {
    sleeper_(due_);
    now = Clock::now();
  }
  double seconds = std::chrono::duration<double>(now - last_).count();
  last_ = now;
  // The next deadline follows this one, so late wake-ups do not add up; a frame that ran long starts afresh.
  due_ += frame;
  if (due_ <= now) due_ = now + frame;
  return std::min(static_cast<float>(seconds), Time::kMaxDeltaTime);
}

}  // namespace eng
