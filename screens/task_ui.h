#pragma once
#include "core/base_ui.h"
#include "platform/scene/component.h"

namespace parlor {

// The customer's task chat: for now an empty template that opens and closes.
class TaskUI : public eng::Cloneable<TaskUI, BaseUI> {
 public:
  void OnInit() override;
};

}  // namespace parlor
