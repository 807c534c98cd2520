#include "platform/host/frame_clock.h"

#include <algorithm>
#include <thread>

#include "platform/scene/game_time.h"

namespace eng {

FrameClock::FrameClock(float min_frame_seconds) : min_frame_(min_frame_seconds) {}

float FrameClock::Tick() {
  Clock::time_point now = Clock::now();
  if (!started_) {
    started_ = true;
    last_ = now;
    return static_cast<float>(min_frame_.count());
  }
  if (now - last_ < min_frame_) {
    std::this_thread::sleep_for(min_frame_ - (now - last_));
    now = Clock::now();
  }
  double seconds = std::chrono::duration<double>(now - last_).count();
  last_ = now;
  return std::min(static_cast<float>(seconds), Time::kMaxDeltaTime);
}

}  // namespace eng
