#pragma once
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace parlor {

// The text forms dates and time spans take in the preference store. Dates are local wall-clock
// times held in sys_seconds without a zone.
class DateText {
 public:
  // 01/01/0001 00:00:00, the smallest date, stands for "never".
  static std::chrono::sys_seconds MinDate();

  // "MM/dd/yyyy HH:mm:ss".
  static std::string Format(std::chrono::sys_seconds date);
  static std::optional<std::chrono::sys_seconds> Parse(std::string_view text);

  // "[-][d.]hh:mm:ss[.fffffff]"; a fraction is read and dropped.
  static std::string FormatSpan(std::chrono::seconds span);
  static std::optional<std::chrono::seconds> ParseSpan(std::string_view text);

  // "2024-03-05T00:00:00+08:00": a local time with the zone's offset.
  static std::string FormatIso(std::chrono::sys_seconds local, std::chrono::seconds utcOffset);
  // The local time as written (the offset is checked and left aside).
  static std::optional<std::chrono::sys_seconds> ParseIso(std::string_view text);
};

}  // namespace parlor
