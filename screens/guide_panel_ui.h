#pragma once
#include "core/base_ui.h"
#include "platform/scene/component.h"

namespace parlor {

// The guide picture panel: for now an empty template that opens and closes.
class GuidePanelUI : public eng::Cloneable<GuidePanelUI, BaseUI> {};

}  // namespace parlor
