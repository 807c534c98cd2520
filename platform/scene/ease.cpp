/*
 * Computes easing curves and converts their names both ways. EaseValue is a pure function of the
 * curve and t, while both name lookups scan one table, so text and enum stay in step.
 */
#include "platform/scene/ease.h"

#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace eng {
namespace {

constexpr float kBack = 1.70158f;

// A new curve needs an entry here, a larger count and a case in EaseValue; without the entry,
// EaseName answers "Unset".
constexpr std::array<std::pair<Ease, std::string_view>, 14> kNames{{
    {Ease::Unset, "Unset"},
    {Ease::Linear, "Linear"},
    {Ease::InSine, "InSine"},
    {Ease::OutSine, "OutSine"},
    {Ease::InOutSine, "InOutSine"},
    {Ease::InQuad, "InQuad"},
    {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"},
    {Ease::InCubic, "InCubic"},
    {Ease::OutCubic, "OutCubic"},
    {Ease::InOutCubic, "InOutCubic"},
    {Ease::InBack, "InBack"},
    {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},
}};

}  // namespace

float EaseValue(Ease ease, float t) {
  constexpr float pi = std::numbers::pi_v<float>;
  switch (ease) {
    // Unset is plain linear here; no default is looked up.
    case Ease::Unset:
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1 - std::cos(t * pi / 2);
    case Ease::OutSine:
      return std::sin(t * pi / 2);
    case Ease::InOutSine:
      return -(std::cos(pi * t) - 1) / 2;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad:
      // The halves meet at 0.5: the first gives 2 * 0.25 and the second 1 - 1 / 2. At 0.75 the
      // result is 0.875.
      return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.f) / 2;
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic:
      return 1 - std::pow(1 - t, 3.f);
    case Ease::InOutCubic:
      return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.f) / 2;
    case Ease::InBack:
      // The subtracted square wins early on, so the curve first dips below zero: about -0.088 at t
      // = 0.5.
      return (kBack + 1) * t * t * t - kBack * t * t;
    case Ease::OutBack: {
      const float u = t - 1;
      // InBack mirrored through u = t - 1, so it overshoots the end instead: about 1.088 at t =
      // 0.5.
      return 1 + (kBack + 1) * u * u * u + kBack * u * u;
    }
    case Ease::InOutBack: {
      constexpr float c2 = kBack * 1.525f;
      return t < 0.5f ? (std::pow(2 * t, 2.f) * ((c2 + 1) * 2 * t - c2)) / 2
                      : (std::pow(2 * t - 2, 2.f) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
    }
  }
  return t;
}

std::optional<Ease> EaseFromName(std::string_view name) {
  for (const auto& [ease, text] : kNames)
    if (text == name) return ease;
  return std::nullopt;
}

std::string_view EaseName(Ease ease) {
  for (const auto& [e, text] : kNames)
    if (e == ease) return text;
  return "Unset";
}

}  // namespace eng
