#include "kit/util.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <memory>

#include "kit/fun.h"
#include "kit/timer_mgr.h"
#include "platform/base/md5.h"
#include "platform/services/wall_clock.h"

namespace parlor {
namespace {

constexpr std::array<const char*, 10> kDigits = {"零", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
constexpr std::array<const char*, 4> kPlaceUnits = {"", "十", "百", "千"};
constexpr std::array<const char*, 4> kGroupUnits = {"", "万", "亿", "万亿"};

bool EndsWith(const std::string& text, std::string_view tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

std::string Util::SecondFormatHMS(std::int64_t second) {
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
    if (group == 0 || !groupIsZero) text += kGroupUnits[groups - 1 - group];
    start += length;
  }
  return text;
}

std::string Util::md5(std::string_view source) { return eng::Md5::Hex(source); }

eng::Color Util::ToColor(std::string_view colorStr) {
  if (colorStr.empty()) return eng::Color::Black();
  std::uint32_t value = 0;
  auto [end, error] = std::from_chars(colorStr.data(), colorStr.data() + colorStr.size(), value, 16);
  if (error != std::errc{} || end != colorStr.data() + colorStr.size()) {
    Fun::LogError("ToColor: not a hexadecimal colour: \"" + std::string(colorStr) + "\"");
    return eng::Color::Black();
  }
  return eng::Color::FromBytes(static_cast<float>((value >> 16) & 0xff), static_cast<float>((value >> 8) & 0xff),
                               static_cast<float>(value & 0xff));
}

int Util::Random(int min, int max) {
  if (min >= max) return min;
  return std::uniform_int_distribution<int>(min, max - 1)(RandomEngine());
}

float Util::Random(float min, float max) {
  if (min > max) std::swap(min, max);
  float x = std::uniform_real_distribution<float>(min, std::nextafter(max, max + 1))(RandomEngine());
  return std::min(x, max);
}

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
    int ticks = 0;
  };
  if (duration < 0)
    Fun::LogWarning("TweenNumber: duration " + std::to_string(duration) + " s is negative; counted as 0");
  // No time to count in (0, negative or not a number): the first tick lands on the target.
  const bool jump = !(duration > 0);
  const int steps = jump ? 1 : std::max(1, static_cast<int>(std::lround(duration * 10)));
  auto count = std::make_shared<Count>(Count{originNum, jump ? 0.f : (targetNum - originNum) / (duration * 10)});
  count->timerId = TimerMgr::Ins().StartTimer(
      [count, targetNum, jump, steps, updateCb = std::move(updateCb), finishCb = std::move(finishCb)] {
        count->value = jump ? targetNum : count->value + count->step;
        // The last step lands on the target even when the steps' sum falls a hair short of it.
        if ((count->value >= targetNum || ++count->ticks >= steps) && count->timerId != 0) {
          count->value = targetNum;
          TimerMgr::Ins().EndTimer(count->timerId);
          if (finishCb) finishCb();
        }
        if (updateCb) updateCb(count->value);
      },
      0, -1, 0.05f, bindObj);
}

}  // namespace parlor
