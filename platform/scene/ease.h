#pragma once
#include <optional>
#include <string_view>

namespace eng {

// Unset means "the tween service's default ease".
enum class Ease {
  Unset,
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InBack,
  OutBack,
  InOutBack,
};

// Eased progress for t in 0..1 (back eases overshoot outside 0..1 on purpose).
float EaseValue(Ease ease, float t);
// "Linear", "OutBack", ... as written in data and settings.
std::optional<Ease> EaseFromName(std::string_view name);
std::string_view EaseName(Ease ease);

}  // namespace eng
