#pragma once
#include "core/base_ui.h"
#include "platform/scene/component.h"

namespace parlor {

// The tool selection panel of the accessory steps: for now an empty template that opens and closes.
class ToolSelectPanel : public eng::Cloneable<ToolSelectPanel, BaseUI> {
 public:
  void OnInit() override;
};

}  // namespace parlor
