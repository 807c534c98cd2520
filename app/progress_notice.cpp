#include "app/progress_notice.h"

#include "kit/arg_tuple.h"
#include "kit/ui_mgr.h"
#include "play/progress.h"
#include "screens/screen_parts.h"
#include "screens/single_btn_popup_ui.h"
#include "screens/tips_mgr_ui.h"

namespace parlor {

void ProgressNotice::Update() {
  if (shown_ || Progress::Main().IsKept()) return;
  UIMgr* ui = UIMgr::Ins.Get();
  // The tips layer opens with the home page: from then on a popup shows over the game's screens.
  if (!ui || !ui->GetUI<TipsMgrUI>()) return;
  std::string text = ScreenParts::Localized(kTextKey);
  if (const std::size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, dataDir_);
  shown_ = ui->OnOpen<SingleBtnPopupUI>(MakeArgs(text)) != nullptr;
}

}  // namespace parlor
