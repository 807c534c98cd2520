#pragma once
#include "kit/base_ui.h"
#include "platform/scene/component.h"
#include "screens/screen_parts.h"

namespace parlor {

// A message with one OK button.
class SingleBtnPopupUI : public eng::Cloneable<SingleBtnPopupUI, BaseUI> {
 public:
  static constexpr float kGrowSeconds = 0.3f;
  ScreenParts::Ref txt, btnConfirm, bodyTrans;

  void OnInit() override;
  // One text: the message.
  void OnOpen(ArgTuplePtr tuple) override;
  void OnBtnConfirmClick();

  static void RegisterPrefabType();
};

}  // namespace parlor
