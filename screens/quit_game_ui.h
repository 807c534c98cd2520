#pragma once
#include "core/base_ui.h"
#include "platform/scene/component.h"

namespace parlor {

// The quit dialog: for now an empty template that opens and closes.
class QuitGameUI : public eng::Cloneable<QuitGameUI, BaseUI> {};

}  // namespace parlor
