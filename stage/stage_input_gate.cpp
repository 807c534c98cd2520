#include "stage/stage_input_gate.h"

#include "platform/input/input.h"

namespace parlor {

bool StageInputGate::BlocksStage(std::string_view name) {
  for (std::string_view exact :
       {"BottomBar", "ToolSelectPanel", "HomeBtn", "BtnSetting", "BottomView", "BtnUndo", "BtnClear"})
    if (name == exact) return true;
  return name.find("QuitGameUI") != std::string_view::npos || name.find("SettingUI_window") != std::string_view::npos;
}

bool StageInputGate::IsPointerOverUIObject() {
  // One blocking element anywhere among the hits is enough, not just the first.
  for (const eng::RaycastHit& hit : eng::UiRaycast::All(eng::Input::PointerPosition()))
    if (BlocksStage(hit.name)) return false;
  return true;
}

}  // namespace parlor
