#pragma once
#include "core/base_ui.h"
#include "platform/scene/component.h"

namespace parlor {

// The unlock screen after the mixing commit: for now an empty template that opens and closes.
class UnlockUI : public eng::Cloneable<UnlockUI, BaseUI> {};

}  // namespace parlor
