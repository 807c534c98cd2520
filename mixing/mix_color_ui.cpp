#include "mixing/mix_color_ui.h"

namespace parlor {

void MixColorUI::OnInit() {
  BaseUI::OnInit();
  // Made afresh for every mixing level.
  SetIsCache(false);
}

}  // namespace parlor
