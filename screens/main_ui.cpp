#include "screens/main_ui.h"

namespace parlor {

void MainUI::OnInit() {
  BaseUI::OnInit();
  SetIsCache(true);
}

}  // namespace parlor
