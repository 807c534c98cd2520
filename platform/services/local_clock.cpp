#include "platform/services/local_clock.h"

#include <time.h>

namespace eng {

using std::chrono::seconds;
using std::chrono::sys_seconds;

sys_seconds LocalClock::Now() {
  if (fixed_) return fixed_->now;
  const time_t utc = time(nullptr);
  tm local{};
  localtime_r(&utc, &local);
  return sys_seconds(seconds(utc + local.tm_gmtoff));
}

seconds LocalClock::UtcOffsetAt(sys_seconds local) {
  if (fixed_) return fixed_->offset;
  // Break the local time into fields and let the C library find the zone's offset at that moment.
  const time_t asUtc = static_cast<time_t>(local.time_since_epoch().count());
  tm fields{};
  gmtime_r(&asUtc, &fields);
  fields.tm_isdst = -1;
  const time_t utc = mktime(&fields);
  if (utc == static_cast<time_t>(-1)) return seconds(0);
  return seconds(fields.tm_gmtoff);
}

void LocalClock::SetFixed(sys_seconds localNow, seconds utcOffset) { fixed_ = Fixed{localNow, utcOffset}; }

void LocalClock::Advance(seconds by) {
  if (fixed_) fixed_->now += by;
}

void LocalClock::Reset() { fixed_.reset(); }

}  // namespace eng
