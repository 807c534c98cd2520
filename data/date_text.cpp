#include "data/date_text.h"

#include <algorithm>
#include <cstdio>

namespace parlor {
namespace {

using namespace std::chrono;

// Reads exactly `digits` decimal digits at `at`, moving past them.
bool ReadNumber(std::string_view text, std::size_t& at, int digits, long long& value) {
  if (at + digits > text.size()) return false;
  value = 0;
  for (int i = 0; i < digits; ++i) {
    char c = text[at + i];
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  at += digits;
  return true;
}

// Reads one or more decimal digits (at most 9).
bool ReadDigits(std::string_view text, std::size_t& at, long long& value) {
  std::size_t start = at;
  value = 0;
  while (at < text.size() && at - start < 9 && text[at] >= '0' && text[at] <= '9')
    value = value * 10 + (text[at++] - '0');
  return at > start;
}

bool Expect(std::string_view text, std::size_t& at, char c) {
  if (at >= text.size() || text[at] != c) return false;
  ++at;
  return true;
}

std::optional<sys_seconds> MakeDate(long long y, long long mo, long long d, long long h, long long mi, long long s) {
  const year_month_day date{year(static_cast<int>(y)), month(static_cast<unsigned>(mo)), day(static_cast<unsigned>(d))};
  if (y < 1 || !date.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;
  return sys_days(date) + hours(h) + minutes(mi) + seconds(s);
}

// The widest offset a zone may have from universal time.
constexpr long long kMaxUtcOffset = 18 * 3600;

struct Fields {
  int year;
  unsigned month, day;
  unsigned hour, minute, second;
};

Fields Split(sys_seconds t) {
  const sys_days days = floor<std::chrono::days>(t);
  const year_month_day date(days);
  // The seconds into the day, 0 to 86399, in a type that says so.
  const unsigned rest = static_cast<unsigned>((t - days).count()) % 86400u;
  return {static_cast<int>(date.year()),
          static_cast<unsigned>(date.month()),
          static_cast<unsigned>(date.day()),
          rest / 3600,
          rest / 60 % 60,
          rest % 60};
}

}  // namespace

sys_seconds DateText::MinDate() { return sys_days(year(1) / January / 1); }

std::string DateText::Format(sys_seconds date) {
  const Fields f = Split(date);
  char text[40];
  std::snprintf(text, sizeof text, "%02u/%02u/%04d %02u:%02u:%02u", f.month, f.day, f.year, f.hour, f.minute, f.second);
  return text;
}

std::optional<sys_seconds> DateText::Parse(std::string_view text) {
  std::size_t at = 0;
  long long mo, d, y, h, mi, s;
  if (!ReadNumber(text, at, 2, mo) || !Expect(text, at, '/') || !ReadNumber(text, at, 2, d) || !Expect(text, at, '/') ||
      !ReadNumber(text, at, 4, y) || !Expect(text, at, ' ') || !ReadNumber(text, at, 2, h) || !Expect(text, at, ':') ||
      !ReadNumber(text, at, 2, mi) || !Expect(text, at, ':') || !ReadNumber(text, at, 2, s) || at != text.size())
    return std::nullopt;
  return MakeDate(y, mo, d, h, mi, s);
}

std::string DateText::FormatSpan(seconds span) {
  const bool negative = span.count() < 0;
  long long total = negative ? -span.count() : span.count();
  char text[48];
  const long long days = total / 86400;
  total %= 86400;
  if (days > 0)
    std::snprintf(text, sizeof text, "%s%lld.%02lld:%02lld:%02lld", negative ? "-" : "", days, total / 3600,
                  total / 60 % 60, total % 60);
  else
    std::snprintf(text, sizeof text, "%s%02lld:%02lld:%02lld", negative ? "-" : "", total / 3600, total / 60 % 60,
                  total % 60);
  return text;
}

std::optional<seconds> DateText::ParseSpan(std::string_view text) {
  std::size_t at = 0;
  const bool negative = Expect(text, at, '-');
  long long first, h, mi, s, days = 0;
  if (!ReadDigits(text, at, first)) return std::nullopt;
  if (Expect(text, at, '.')) {
    days = first;
    if (!ReadDigits(text, at, h)) return std::nullopt;
  } else {
    h = first;
  }
  if (!Expect(text, at, ':') || !ReadNumber(text, at, 2, mi) || !Expect(text, at, ':') || !ReadNumber(text, at, 2, s))
    return std::nullopt;
  long long fraction;
  if (Expect(text, at, '.') && !ReadDigits(text, at, fraction)) return std::nullopt;
  if (at != text.size() || h > 23 || mi > 59 || s > 59) return std::nullopt;
  const long long total = ((days * 24 + h) * 60 + mi) * 60 + s;
  return seconds(negative ? -total : total);
}

std::string DateText::FormatIso(sys_seconds local, seconds utcOffset) {
  const Fields f = Split(local);
  const long long offset = std::clamp<long long>(utcOffset.count(), -kMaxUtcOffset, kMaxUtcOffset);
  const auto magnitude = static_cast<unsigned>(offset < 0 ? -offset : offset);
  char text[48];
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02u:%02u:%02u%c%02u:%02u", f.year, f.month, f.day, f.hour, f.minute,
                f.second, offset < 0 ? '-' : '+', magnitude / 3600, magnitude / 60 % 60);
  return text;
}

std::optional<sys_seconds> DateText::ParseIso(std::string_view text) {
  std::size_t at = 0;
  long long y, mo, d, h, mi, s, oh, om;
  if (!ReadNumber(text, at, 4, y) || !Expect(text, at, '-') || !ReadNumber(text, at, 2, mo) || !Expect(text, at, '-') ||
      !ReadNumber(text, at, 2, d) || !Expect(text, at, 'T') || !ReadNumber(text, at, 2, h) || !Expect(text, at, ':') ||
      !ReadNumber(text, at, 2, mi) || !Expect(text, at, ':') || !ReadNumber(text, at, 2, s))
    return std::nullopt;
  long long fraction;
  if (Expect(text, at, '.') && !ReadDigits(text, at, fraction)) return std::nullopt;
  if (!Expect(text, at, 'Z')) {
    if (at >= text.size() || (text[at] != '+' && text[at] != '-')) return std::nullopt;
    ++at;
    if (!ReadNumber(text, at, 2, oh) || !Expect(text, at, ':') || !ReadNumber(text, at, 2, om) || oh > 14 || om > 59)
      return std::nullopt;
  }
  if (at != text.size()) return std::nullopt;
  return MakeDate(y, mo, d, h, mi, s);
}

}  // namespace parlor
