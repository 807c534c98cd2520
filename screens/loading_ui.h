#pragma once
#include "kit/base_ui.h"
#include "platform/scene/component.h"
#include "screens/hurry_tap.h"
#include "screens/screen_parts.h"

namespace parlor {

// Between levels: the bar fills in two steps (to about 0.6 over 1.5 s, then to full over 1.5-2 s), the
// screen fades out over 1 s and the next customer's chat opens. The stage is cleared for the next level
// before it opens, so a tap may skip the wait: the bar fills and the screen fades quickly.
class LoadingUI : public eng::Cloneable<LoadingUI, BaseUI> {
 public:
  static constexpr float kFirstFillSeconds = 1.5f;
  static constexpr float kFadeSeconds = 1;
  static constexpr float kHurriedFadeSeconds = 0.2f;
  ScreenParts::Ref imgProgress, canvasGroup;

  void OnInit() override;
  void OnOpen(ArgTuplePtr tuple) override;
  void OnClose() override;

  static void RegisterPrefabType();

 protected:
  void Update() override;

 private:
  bool hurried_ = false, closing_ = false;
  HurryTap hurryTap_;
};

}  // namespace parlor
