#include "screens/steps_description_ui.h"

#include "data/gp_localize_mgr.h"
#include "platform/ui/ui_text.h"

namespace parlor {

void StepsDescriptionUI::OnInit() {
  BaseUI::OnInit();
  SetIsCache(true);
  ScreenParts::SetAnchored(banner, {ScreenParts::Anchored(banner).x, kHiddenY});
}

void StepsDescriptionUI::OnOpen(ArgTuplePtr tuple) {
  const std::string* text = tuple ? tuple->Get<std::string>(0) : nullptr;
  if (eng::UiText* label = ScreenParts::Text(txtDescription))
    if (GPLocalizeMgr* texts = GPLocalizeMgr::Ins.Get()) label->SetFont(texts->CurFont());
  ScreenParts::SetText(txtDescription, text ? *text : std::string());
  BaseUI::OnOpen(tuple);
  // Ends a closing slide still under way, whose completion would blank the text and close the
  // banner just reopened. The new slide starts from the current height: from 230 to -10 it covers
  // 240 units in half a second.
  ScreenParts::Kill(banner);
  ScreenParts::MoveTo(banner, {ScreenParts::Anchored(banner).x, kShownY}, kSlideSeconds, eng::Ease::Linear);
}

void StepsDescriptionUI::OnClose() {
  ScreenParts::Kill(banner);
  eng::Handle<StepsDescriptionUI> self(this);
  ScreenParts::MoveTo(banner, {ScreenParts::Anchored(banner).x, kHiddenY}, kSlideSeconds, eng::Ease::Linear)
      .OnComplete([self] {
        if (!self) return;
        ScreenParts::SetText(self->txtDescription, std::string());
        self->BaseUI::OnClose();
      });
  // Without a banner there is no slide to wait for, so the base close runs at once.
  if (!banner) BaseUI::OnClose();
}

void StepsDescriptionUI::RegisterPrefabType() {
  ScreenParts::Register<StepsDescriptionUI>(
      "StepsDescriptionUI",
      {{"banner", &StepsDescriptionUI::banner}, {"txtDescription", &StepsDescriptionUI::txtDescription}});
}

}  // namespace parlor
