#pragma once
#include "core/base_ui.h"
#include "platform/scene/component.h"

namespace parlor {

// The loading screen between levels: for now an empty template that opens and closes.
class LoadingUI : public eng::Cloneable<LoadingUI, BaseUI> {};

}  // namespace parlor
