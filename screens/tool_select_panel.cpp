#include "screens/tool_select_panel.h"

namespace parlor {

void ToolSelectPanel::OnInit() {
  BaseUI::OnInit();
  SetIsCache(true);
}

}  // namespace parlor
