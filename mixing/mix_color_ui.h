#pragma once
#include "core/base_ui.h"
#include "platform/scene/component.h"

namespace parlor {

// The colour mixing screen: for now an empty template that opens and closes.
class MixColorUI : public eng::Cloneable<MixColorUI, BaseUI> {
 public:
  void OnInit() override;
};

}  // namespace parlor
