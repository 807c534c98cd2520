#include "platform/host/frame_clock.h"

#include <algorithm>
#include <thread>

#include "platform/scene/game_time.h"

namespace eng {
namespace {

// A moment's pause in a wait loop, easy on the core's other thread.
void Relax() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#endif
}

}  // namespace

FrameClock::FrameClock(float minFrameSeconds) : minFrame_(minFrameSeconds) {}

void FrameClock::SleepUntil(Clock::time_point until) {
  using Seconds = std::chrono::duration<double>;
  constexpr Seconds kLeast{0.001}, kMost{0.004}, kSpare{0.0002};
  constexpr double kFade = 0.97;
  std::this_thread::sleep_until(until);
  const Seconds late = Clock::now() - until;
  lateWake_ = std::max(late, lateWake_ * kFade);
  margin_ = std::clamp(lateWake_ + kSpare, kLeast, kMost);
}

float FrameClock::Tick() {
  Clock::time_point now = Clock::now();
  if (!started_) {
    started_ = true;
    last_ = now;
    return static_cast<float>(minFrame_.count());
  }
  const Clock::time_point due = last_ + std::chrono::duration_cast<Clock::duration>(minFrame_);
  if (now < due) {
    // A sleep can wake milliseconds late on a busy machine: it stops short by as much as wake-ups have lately
    // been late, and the rest is waited out awake. Not yielded: a yield hands the core to whatever else is
    // ready for its whole time slice.
    const auto margin = std::chrono::duration_cast<Clock::duration>(margin_);
    if (due - now > margin) SleepUntil(due - margin);
    while ((now = Clock::now()) < due) Relax();
  }
  double seconds = std::chrono::duration<double>(now - last_).count();
  last_ = now;
  return std::min(static_cast<float>(seconds), Time::kMaxDeltaTime);
}

}  // namespace eng
