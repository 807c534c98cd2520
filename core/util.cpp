#include "core/util.h"

#include <array>
#include <memory>
#include <charconv>
#include <cstdio>
#include <cstring>

#include "core/timer_mgr.h"
#include "platform/wall_clock.h"

namespace parlor {
namespace {

// MD5 (RFC 1321); kept here until the platform offers its own digest.
std::string Md5Hex(std::string_view data) {
  static constexpr std::uint32_t kSine[64] = {
      0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
      0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
      0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
      0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
      0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
      0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
      0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
      0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};
  static constexpr int kShift[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

  std::string message(data);
  message += '\x80';
  while (message.size() % 64 != 56) message += '\0';
  std::uint64_t bits = static_cast<std::uint64_t>(data.size()) * 8;
  for (int i = 0; i < 8; ++i) message += static_cast<char>(bits >> (8 * i));

  std::uint32_t state[4] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
  for (std::size_t block = 0; block < message.size(); block += 64) {
    std::uint32_t words[16];
    for (int i = 0; i < 16; ++i) {
      const auto* p = reinterpret_cast<const unsigned char*>(message.data() + block + 4 * i);
      words[i] = p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
    }
    std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    for (int i = 0; i < 64; ++i) {
      int round = i / 16;
      std::uint32_t f = 0;
      int g = 0;
      if (round == 0) {
        f = (b & c) | (~b & d);
        g = i;
      } else if (round == 1) {
        f = (d & b) | (~d & c);
        g = (5 * i + 1) % 16;
      } else if (round == 2) {
        f = b ^ c ^ d;
        g = (3 * i + 5) % 16;
      } else {
        f = c ^ (b | ~d);
        g = (7 * i) % 16;
      }
      std::uint32_t sum = a + f + kSine[i] + words[g];
      int shift = kShift[round][i % 4];
      a = d;
      d = c;
      c = b;
      b += (sum << shift) | (sum >> (32 - shift));
    }
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
  }

  std::string hex;
  for (std::uint32_t word : state) {
    for (int i = 0; i < 4; ++i) {
      char pair[3];
      std::snprintf(pair, sizeof pair, "%02x", (word >> (8 * i)) & 0xff);
      hex += pair;
    }
  }
  return hex;
}

constexpr std::array<const char*, 10> kDigits = {"零", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
// Indexed by a digit's distance from the right end of its group of four.
constexpr std::array<const char*, 4> kPlaceUnits = {"", "十", "百", "千"};
// Indexed by the group's distance from the last group; four groups make sixteen digits, the limit
// of ToChinese.
constexpr std::array<const char*, 4> kGroupUnits = {"", "万", "亿", "万亿"};

bool EndsWith(const std::string& text, std::string_view tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

std::string Util::SecondFormatHMS(std::int64_t second) {
  // Expects 0 or more. 93784 splits into 1 day, 2 hours, 3 minutes and 4 seconds; units in the
  // middle are written even when 0, so 3600 gives "1时0分0秒".
  std::int64_t days = second / 86400, hours = second % 86400 / 3600, minutes = second % 3600 / 60;
  std::int64_t seconds = second % 60;
  auto n = [](std::int64_t v) { return std::to_string(v); };
  if (second < 60) return n(seconds) + "秒";
  if (second < 3600) return n(minutes) + "分" + n(seconds) + "秒";
  if (second < 86400) return n(hours) + "时" + n(minutes) + "分" + n(seconds) + "秒";
  return n(days) + "天" + n(hours) + "时" + n(minutes) + "分" + n(seconds) + "秒";
}

std::string Util::DateTimeFormat(std::chrono::sys_seconds date) {
  using namespace std::chrono;
  // floor rounds towards the past, so the time of day is never negative: one second before 1970
  // gives 1969-12-31 23:59:59. No time zone is applied.
  sys_days day = floor<days>(date);
  year_month_day ymd{day};
  hh_mm_ss time{date - day};
  char text[48];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d:%02d", static_cast<int>(ymd.year()),
                static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                static_cast<int>(time.seconds().count()));
  return text;
}

std::int64_t Util::GetTime() { return eng::WallClock::UnixMilliseconds(); }

std::string Util::ToChinese(std::int64_t num) {
  if (num < 0 || num >= 10'000'000'000'000'000) {
    Fun::LogError("ToChinese: no Chinese numeral for " + std::to_string(num));
    return "";
  }
  std::string digits = std::to_string(num);
  // Rounds up to whole groups, and the first group takes the leftover digits: 12345 has two
  // groups, "1" and "2345", and reads 一万二千三百四十五.
  std::size_t groups = (digits.size() + 3) / 4;
  std::size_t firstLength = digits.size() - (groups - 1) * 4;
  std::string text;
  std::size_t start = 0;
  for (std::size_t group = 0; group < groups; ++group) {
    std::size_t length = group == 0 ? firstLength : 4;
    std::string_view part = std::string_view(digits).substr(start, length);
    for (std::size_t p = 0; p < length; ++p) {
      int d = part[p] - '0';
      const char* place = kPlaceUnits[length - 1 - p];
      if (d == 1) {
        // A one in the tens place drops its 一 at the start of the text or after 零: 12 is 十二 and
        // 1010 is 一千零十, but 110 is 一百一十.
        if (p + 2 == length && (text.empty() || EndsWith(text, "零"))) {
          text += "十";
        } else {
          text += kDigits[1];
          text += place;
        }
      } else if (d > 1) {
        text += kDigits[d];
        text += place;
      } else if (p + 1 < length && part[p + 1] != '0' && !EndsWith(text, "零")) {
        text += kDigits[0];
      }
    }
    bool groupIsZero = part.find_first_not_of('0') == std::string_view::npos;
    // A later group of four zeros gets no unit, so 100000000 is 一亿 with no 万 after it.
    if (group == 0 || !groupIsZero) text += kGroupUnits[groups - 1 - group];
    start += length;
  }
  return text;
}

std::string Util::md5(std::string_view source) { return Md5Hex(source); }

eng::Color Util::ToColor(std::string_view colorStr) {
  if (colorStr.empty()) return eng::Color::Black();
  std::uint32_t value = 0;
  auto [end, error] = std::from_chars(colorStr.data(), colorStr.data() + colorStr.size(), value, 16);
  // The whole text must be hexadecimal digits: a leading "#" fails at once, and "0xff" stops at
  // the x, short of the end. Values over 32 bits fail too.
  if (error != std::errc{} || end != colorStr.data() + colorStr.size()) {
    Fun::LogError("ToColor: not a hexadecimal colour: \"" + std::string(colorStr) + "\"");
    return eng::Color::Black();
  }
  // The lowest six digits are red, green and blue, so "ff8000" gives 255, 128, 0; higher digits
  // are masked off.
  return eng::Color::FromBytes(static_cast<float>((value >> 16) & 0xff), static_cast<float>((value >> 8) & 0xff),
                               static_cast<float>(value & 0xff));
}

int Util::Random(int min, int max) {
  // `max` is exclusive, so Random(0, 3) gives 0, 1 or 2. An empty range returns `min`, because the
  // distribution needs ordered bounds.
  if (min >= max) return min;
  return std::uniform_int_distribution<int>(min, max - 1)(RandomEngine());
}

float Util::Random(float min, float max) {
  if (min > max) std::swap(min, max);
  // The distribution leaves out its upper bound, so the bound is moved one float up to let `max`
  // itself come out; the line below trims anything above it.
  float x = std::uniform_real_distribution<float>(min, std::nextafter(max, max + 1))(RandomEngine());
  return std::min(x, max);
}

// The same seed repeats the same sequence for the int and float versions together.
void Util::SeedRandom(std::uint32_t seed) { RandomEngine().seed(seed); }

std::mt19937& Util::RandomEngine() {
  static std::mt19937 engine{std::random_device{}()};
  return engine;
}

}  // namespace parlor

namespace parlor {

void Util::TweenNumber(float originNum, float targetNum, float duration, std::function<void(float)> updateCb,
                       std::function<void()> finishCb, eng::Component* bindObj) {
  struct Count {
    float value;
    float step;
    int timerId = 0;
  };
  auto count = std::make_shared<Count>(Count{originNum, (targetNum - originNum) / (duration * 10)});
  count->timerId = TimerMgr::Ins().StartTimer(
      [count, targetNum, updateCb = std::move(updateCb), finishCb = std::move(finishCb)] {
        count->value += count->step;
        if (count->value >= targetNum && count->timerId != 0) {
          count->value = targetNum;
          TimerMgr::Ins().EndTimer(count->timerId);
          if (finishCb) finishCb();
        }
        if (updateCb) updateCb(count->value);
      },
      0, -1, 0.05f, bindObj);
}

}  // namespace parlor
