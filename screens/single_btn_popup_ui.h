#pragma once
#include "core/base_ui.h"
#include "platform/scene/component.h"

namespace parlor {

// A one-button message dialog: for now an empty template that opens and closes.
class SingleBtnPopupUI : public eng::Cloneable<SingleBtnPopupUI, BaseUI> {};

}  // namespace parlor
