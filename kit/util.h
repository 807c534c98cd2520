#pragma once
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "kit/fun.h"
#include "platform/base/math.h"
#include "platform/scene/component.h"

namespace eng {
class GameObject;
}

namespace parlor {

// Date texts, colours, random picks and a counting tween; the tip, the input-blocking overlay, network
// reachability and scene clearing. Dates are wall-clock times without a zone, as std::chrono::sys_seconds.
class Util {
 public:
  // "yyyy-MM-dd HH:mm:ss".
  static std::string DateTimeFormat(std::chrono::sys_seconds date);
  // RRGGBB; an empty text gives opaque black, and so does a text that is not hexadecimal (logged).
  static eng::Color ToColor(std::string_view colorStr);

  // min <= n < max; min when the range is empty.
  static int Random(int min, int max);
  // min <= x <= max.
  static float Random(float min, float max);
  // The one random engine of the process; a seed makes the picks repeatable.
  static void SeedRandom(std::uint32_t seed);

  // Counts from originNum towards targetNum in duration x 10 steps, one every 0.05 s on a timer
  // (bound to bindObj when given), reporting each value; finishCb runs when the target is reached.
  static void TweenNumber(float originNum, float targetNum, float duration, std::function<void(float)> updateCb,
                          std::function<void()> finishCb, eng::Component* bindObj = nullptr);
  static std::mt19937& RandomEngine();

  // A floating tip with the text (the tip screen's).
  static void ShowTips(const std::string& msgInfo);
  // Switch the stage's input-blocking overlay on, or off.
  static void OpenRayMask();
  static void CloseRayMask();
  // Where the tip screen and the stage connect those three; until they do, each logs and does nothing.
  static inline std::function<void(const std::string& msgInfo)> tipsHandler;
  static inline std::function<void(bool active)> rayMaskHandler;

  // Any network reachability at all.
  static bool NetAvailable();
  // Destroys every child of `go` (at the end of the frame), the last first; nothing for null.
  static void ClearChild(eng::GameObject* go);

  // A random element; an empty list is logged and gives a default value.
  template <typename T>
  static T RandomGet(const std::vector<T>& list);
  // count distinct random elements, or all the distinct ones when the list holds fewer (logged).
  template <typename T>
  static std::vector<T> RandomGet(const std::vector<T>& list, int count);
};

template <typename T>
T Util::RandomGet(const std::vector<T>& list) {
  if (list.empty()) {
    Fun::LogError("RandomGet: the list is empty");
    return T{};
  }
  return list[Random(0, static_cast<int>(list.size()))];
}

template <typename T>
std::vector<T> Util::RandomGet(const std::vector<T>& list, int count) {
  if (count >= static_cast<int>(list.size())) Fun::LogError("输入参数错误");
  std::vector<T> distinct;
  for (const T& item : list) {
    if (std::find(distinct.begin(), distinct.end(), item) == distinct.end()) distinct.push_back(item);
  }
  std::size_t wanted = static_cast<std::size_t>(std::clamp(count, 0, static_cast<int>(distinct.size())));
  std::vector<T> result;
  while (result.size() < wanted) {
    const T& pick = list[Random(0, static_cast<int>(list.size()))];
    if (std::find(result.begin(), result.end(), pick) == result.end()) result.push_back(pick);
  }
  return result;
}

}  // namespace parlor
