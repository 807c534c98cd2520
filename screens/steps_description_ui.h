#pragma once
#include "core/base_ui.h"
#include "platform/scene/component.h"

namespace parlor {

// The step description banner: for now an empty template that opens and closes.
class StepsDescriptionUI : public eng::Cloneable<StepsDescriptionUI, BaseUI> {};

}  // namespace parlor
