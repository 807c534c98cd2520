#include "screens/view_match_rate.h"

#include "kit/util.h"
#include "platform/ui/rect_transform.h"

namespace parlor {

std::string ViewMatchRate::RateText(float value) { return std::to_string(static_cast<int>(value)) + "%"; }

float ViewMatchRate::Width() const {
  eng::RectTransform* rect = ScreenParts::Rect(rectTransform);
  return rect ? rect->Size().x : 0;
}

void ViewMatchRate::Play(int matchRate, std::function<void()> counted) {
  eng::Handle<ViewMatchRate> self(this);
  Util::TweenNumber(
      0, static_cast<float>(matchRate), kCountSeconds,
      [self](float value) {
        if (self) ScreenParts::SetText(self->txtMatchRate, RateText(value));
      },
      std::move(counted), this);
  const eng::Vec2 at = ScreenParts::Anchored(rectTransform);
  ScreenParts::Kill(rectTransform);
  ScreenParts::SetAnchored(rectTransform, {-Width(), at.y});
  ScreenParts::MoveTo(rectTransform, {0, at.y}, kSlideSeconds);
}

void ViewMatchRate::OnReset() {
  ScreenParts::Kill(rectTransform);
  ScreenParts::SetAnchored(rectTransform, {-Width(), ScreenParts::Anchored(rectTransform).y});
  ScreenParts::SetText(txtMatchRate, RateText(0));
}

void ViewMatchRate::RegisterPrefabType() {
  ScreenParts::Register<ViewMatchRate>("ViewMatchRate", {{"rectTransform", &ViewMatchRate::rectTransform},
                                                         {"txtMatchRate", &ViewMatchRate::txtMatchRate}});
}

}  // namespace parlor
