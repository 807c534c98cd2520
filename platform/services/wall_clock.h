#pragma once
#include <cstdint>

namespace eng {

// The real-world clock, as opposed to the frame clock of game time.
class WallClock {
 public:
  // Milliseconds since 1970-01-01 00:00:00 UTC.
  static std::int64_t UnixMilliseconds();
};

}  // namespace eng
