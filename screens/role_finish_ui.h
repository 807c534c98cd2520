#pragma once
#include "core/base_ui.h"
#include "platform/scene/component.h"

namespace parlor {

// The level finish screen: for now an empty template that opens and closes.
class RoleFinishUI : public eng::Cloneable<RoleFinishUI, BaseUI> {};

}  // namespace parlor
