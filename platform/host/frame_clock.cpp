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
  if (now - last_ < minFrame_) {
    std::this_thread::sleep_for(minFrame_ - (now - last_));
    now = Clock::now();
  }
  double seconds = std::chrono::duration<double>(now - last_).count();
  last_ = now;
  return std::min(static_cast<float>(seconds), Time::kMaxDeltaTime);
}

}  // namespace eng
