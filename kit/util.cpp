#include "kit/util.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <memory>

#include "kit/fun.h"
#include "kit/timer_mgr.h"

namespace parlor {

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
