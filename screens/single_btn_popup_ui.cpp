#include "screens/single_btn_popup_ui.h"

#include "data/gp_localize_mgr.h"
#include "platform/ui/ui_text.h"

namespace parlor {

void SingleBtnPopupUI::OnInit() {
  BaseUI::OnInit();
  ScreenParts::OnClick(btnConfirm, [this] { OnBtnConfirmClick(); });
  gameObject()->SetLocalPosition({0, 0, 0});
}

void SingleBtnPopupUI::OnOpen(ArgTuplePtr tuple) {
  BaseUI::OnOpen(tuple);
  const std::string* message = tuple ? tuple->Get<std::string>(0) : nullptr;
  if (eng::UiText* text = ScreenParts::Text(txt))
    if (GPLocalizeMgr* texts = GPLocalizeMgr::Ins.Get()) text->SetFont(texts->CurFont());
  ScreenParts::SetText(txt, message ? *message : std::string());
  ScreenParts::Kill(bodyTrans);
  ScreenParts::SetScale(bodyTrans, 0);
  ScreenParts::ScaleTo(bodyTrans, 1, kGrowSeconds);
}

void SingleBtnPopupUI::OnBtnConfirmClick() {
  // Stops the growth if the player confirms within its 0.3 seconds.
  ScreenParts::Kill(bodyTrans);
  gameObject()->SetActive(false);
}

void SingleBtnPopupUI::RegisterPrefabType() {
  ScreenParts::Register<SingleBtnPopupUI>("SingleBtnPopupUI", {{"txt", &SingleBtnPopupUI::txt},
                                                               {"btnConfirm", &SingleBtnPopupUI::btnConfirm},
                                                               {"bodyTrans", &SingleBtnPopupUI::bodyTrans}});
}

}  // namespace parlor
