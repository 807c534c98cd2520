#pragma once
#include "core/base_ui.h"
#include "platform/scene/component.h"

namespace parlor {

// The main screen with the step title and step buttons: for now an empty template that opens and closes.
class MainUI : public eng::Cloneable<MainUI, BaseUI> {
 public:
  void OnInit() override;
};

}  // namespace parlor
