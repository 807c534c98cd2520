#pragma once
#include "core/base_ui.h"
#include "platform/scene/component.h"

namespace parlor {

// The short tips shown over the game: for now an empty template that opens and closes.
class TipsMgrUI : public eng::Cloneable<TipsMgrUI, BaseUI> {};

}  // namespace parlor
