#include "screens/role_finish_ui.h"

#include "ads/da_dian_event_mgr.h"
#include "ads/event_catalogue.h"
#include "data/gp_localize_mgr.h"
#include "kit/event_mgr.h"
#include "kit/ui_mgr.h"
#include "kit/util.h"
#include "platform/ui/ui_text.h"
#include "play/level_run.h"
#include "screens/home_page_ui.h"
#include "screens/loading_ui.h"
#include "screens/main_ui.h"
#include "screens/photo_ui.h"
#include "screens/setting_ui.h"
#include "screens/view_links.h"
#include "screens/view_match_rate.h"

namespace parlor {

void RoleFinishUI::OnInit() {
  BaseUI::OnInit();
  ScreenParts::OnClick(btnNext, [this] { OnClickBtnNext(); });
  ScreenParts::OnClick(btnSet, [this] { OnClickBtnSet(); });
  ScreenParts::OnClick(btnHome, [this] { OnClickBtnHome(); });
  ScreenParts::OnClick(btnPhoto, [this] { OnClickBtnPhoto(); });
  EventMgr::Ins().RegHandler(ECapture::End, EventMgr::Action::Bind(this, &RoleFinishUI::OnCaptureEnd), this);
  if (ViewMatchRate* banner = Banner()) banner->OnReset();
}

ViewMatchRate* RoleFinishUI::Banner() const {
  eng::GameObject* node = viewMatchRate.Get();
  return node ? node->GetComponent<ViewMatchRate>() : nullptr;
}

void RoleFinishUI::OnOpen(ArgTuplePtr tuple) {
  BaseUI::OnOpen(std::move(tuple));
  LevelRun::Main().Finish();
  if (eng::UiText* text = ScreenParts::Text(txtInfo))
    if (GPLocalizeMgr* texts = GPLocalizeMgr::Ins.Get()) text->SetFont(texts->CurFont());
  ScreenParts::SetText(txtInfo, ScreenParts::Localized(Util::Random(0, 2) == 0 ? "ID_164" : "ID_165"));
  if (ViewMatchRate* banner = Banner()) banner->OnReset();
  ScreenParts::Kill(rectTransform);
  ScreenParts::SetAnchored(rectTransform, startPos);
  eng::Handle<RoleFinishUI> self(this);
  HoldTapsWhile(ScreenParts::MoveTo(rectTransform, {0, 0}, AnimDuration)).OnComplete([self] {
    if (!self) return;
    if (ViewMatchRate* banner = self->Banner()) banner->Play(LevelRun::Main().Score());
  });
  ViewLinks::Current().FocusFinish(AnimDuration);
  ViewLinks::Current().StopWink();
  ScreenParts::PlaySound(finishBGM);
  if (UIMgr* ui = UIMgr::Ins.Get()) ui->OnClose<MainUI>();
}

void RoleFinishUI::OnClose() {
  ViewLinks::Current().UnfocusFinish(AnimDuration);
  ViewLinks::Current().CancelBackground();
  eng::Handle<RoleFinishUI> self(this);
  auto hide = [self] {
    if (!self) return;
    self->photoLocalPath.clear();
    if (ViewMatchRate* banner = self->Banner()) banner->OnReset();
    self->BaseUI::OnClose();
  };
  ScreenParts::Kill(rectTransform);
  if (eng::Tween slide = ScreenParts::MoveTo(rectTransform, kGonePos, AnimDuration)) slide.OnComplete(hide);
  else hide();
}

void RoleFinishUI::OnClickBtnNext() {
  DaDianEventMgr::LogCustomEvent(EventCatalogue::kMenuButton, EventCatalogue::kButtonId,
                                 EventCatalogue::kFinishNextButton);
  ViewLinks::Current().ClearStageForNextLevel();
  UIMgr* ui = UIMgr::Ins.Get();
  if (!ui) return;
  ui->OnOpen<LoadingUI>();
  ui->OnClose<RoleFinishUI>();
}

void RoleFinishUI::OnClickBtnSet() {
  if (UIMgr* ui = UIMgr::Ins.Get()) ui->OnOpen<SettingUI>();
}

void RoleFinishUI::OnClickBtnHome() {
  UIMgr* ui = UIMgr::Ins.Get();
  if (!ui) return;
  ui->OnClose<RoleFinishUI>();
  ViewLinks::Current().OnBackToMain();
}

void RoleFinishUI::OnClickBtnPhoto() {
  UIMgr* ui = UIMgr::Ins.Get();
  if (!ui || !activeSelf()) return;
  ScreenParts::Kill(rectTransform);
  ScreenParts::MoveTo(rectTransform, kGonePos, AnimDuration);
  ui->OnOpen<PhotoUI>();
}

void RoleFinishUI::OnCaptureEnd(ArgTuplePtr msg) {
  if (!activeSelf()) return;
  if (const std::string* saved = msg ? msg->Get<std::string>(0) : nullptr; saved && !saved->empty())
    photoLocalPath = *saved;
  ScreenParts::Kill(rectTransform);
  HoldTapsWhile(ScreenParts::MoveTo(rectTransform, {0, 0}, AnimDuration));
}

void RoleFinishUI::RegisterPrefabType() {
  ScreenParts::Register<RoleFinishUI>("RoleFinishUI", {{"rectTransform", &RoleFinishUI::rectTransform},
                                                       {"btnNext", &RoleFinishUI::btnNext},
                                                       {"btnSet", &RoleFinishUI::btnSet},
                                                       {"btnHome", &RoleFinishUI::btnHome},
                                                       {"btnPhoto", &RoleFinishUI::btnPhoto},
                                                       {"txtInfo", &RoleFinishUI::txtInfo},
                                                       {"viewMatchRate", &RoleFinishUI::viewMatchRate}});
}

}  // namespace parlor
