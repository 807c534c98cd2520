#pragma once
#include <functional>
#include <string>

#include "core/base_ui.h"
#include "platform/scene/component.h"

namespace parlor {

// The tool selection panel of the accessory steps: opens for a tool and passes each chosen card's
// index to that tool.
class ToolSelectPanel : public eng::Cloneable<ToolSelectPanel, BaseUI> {
 public:
  std::function<void(int)> callback;
  std::string toolName;
  void OnInit() override;
};

}  // namespace parlor
