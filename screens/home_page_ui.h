#pragma once
#include "core/base_ui.h"
#include "platform/scene/component.h"

namespace parlor {

// The home page: for now an empty template that opens and closes.
class HomePageUI : public eng::Cloneable<HomePageUI, BaseUI> {};

}  // namespace parlor
