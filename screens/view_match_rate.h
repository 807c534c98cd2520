#pragma once
#include <functional>

#include "platform/scene/component.h"
#include "screens/screen_parts.h"

namespace parlor {

// The match-rate banner of the finish screen: it slides in while its number counts up to the rate.
class ViewMatchRate : public eng::Cloneable<ViewMatchRate> {
 public:
  static constexpr float kCountSeconds = 1.5f;
  static constexpr float kSlideSeconds = 0.5f;

  ScreenParts::Ref rectTransform, txtMatchRate;

  // `counted` runs once the number has reached the rate.
  void Play(int matchRate, std::function<void()> counted = {});
  void OnReset();
  // The banner's text for a counted value: truncated, with "%".
  static std::string RateText(float value);

  static void RegisterPrefabType();

 private:
  float Width() const;
};

}  // namespace parlor
