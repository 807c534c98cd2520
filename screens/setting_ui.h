#pragma once
#include "core/base_ui.h"
#include "platform/scene/component.h"

namespace parlor {

// The settings dialog: for now an empty template that opens and closes.
class SettingUI : public eng::Cloneable<SettingUI, BaseUI> {};

}  // namespace parlor
