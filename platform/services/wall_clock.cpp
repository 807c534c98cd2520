/*
 * Reads the system clock, which can jump when the time is set.
 */
#include "platform/services/wall_clock.h"

#include <chrono>

namespace eng {

std::int64_t WallClock::UnixMilliseconds() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace eng
