#pragma once
#include <chrono>
#include <optional>

namespace eng {

// The local wall clock: the time of day the player sees, as whole seconds. Local times are held in
// std::chrono::sys_seconds as if they were UTC (a date and time without a zone).
class LocalClock {
 public:
  static std::chrono::sys_seconds Now();
  // How far local time is ahead of UTC at the given local time (daylight saving included).
  static std::chrono::seconds UtcOffsetAt(std::chrono::sys_seconds local);

  // Tests set the clock and the zone; Reset() returns to the machine's.
  static void SetFixed(std::chrono::sys_seconds localNow, std::chrono::seconds utcOffset = {});
  static void Advance(std::chrono::seconds by);
  static void Reset();

 private:
  struct Fixed {
    std::chrono::sys_seconds now;
    std::chrono::seconds offset;
  };
  static inline std::optional<Fixed> fixed_;
};

}  // namespace eng
