#pragma once
#include <string>

#include "kit/base_ui.h"
#include "platform/scene/component.h"
#include "screens/screen_parts.h"

namespace parlor {

// How to paint: the picture for "YanYing" or "KouHong" pops in over the stage while the tool waits for
// the first stroke, and shrinks away when painting begins.
class GuidePanelUI : public eng::Cloneable<GuidePanelUI, BaseUI> {
 public:
  static constexpr float kPopSeconds = 0.5f;
  ScreenParts::Ref guideImage, txtGuide;

  void OnOpen(ArgTuplePtr tuple) override;
  void OnClose() override;

  static void RegisterPrefabType();
};

}  // namespace parlor
