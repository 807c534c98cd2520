#include "data/date_text.h"

#include <gtest/gtest.h>

#include <string>

namespace parlor {
namespace {

using namespace std::chrono;

// A zone's offset is written as it is within ±18 h, the widest a zone may be; past that it is held at
// the bound, so the text always keeps its two-digit hours.
TEST(DateTextIso, WritesTheLocalTimeWithItsOffset) {
  const sys_seconds local = sys_days(year(2024) / March / 5) + hours(23) + minutes(4) + seconds(5);
  const struct {
    seconds offset;
    const char* text;
  } cases[] = {
      {hours(8), "2024-03-05T23:04:05+08:00"},
      {seconds(0), "2024-03-05T23:04:05+00:00"},
      {-(hours(3) + minutes(30)), "2024-03-05T23:04:05-03:30"},
      {hours(18), "2024-03-05T23:04:05+18:00"},
      {hours(20), "2024-03-05T23:04:05+18:00"},
      {-hours(1000), "2024-03-05T23:04:05-18:00"},
  };
  for (const auto& c : cases) EXPECT_EQ(DateText::FormatIso(local, c.offset), c.text) << c.offset.count();
  EXPECT_EQ(DateText::FormatIso(DateText::MinDate(), seconds(0)), "0001-01-01T00:00:00+00:00");
}

}  // namespace
}  // namespace parlor
