#include "screens/role_finish_ui.h"

#include "ads/da_dian_event_mgr.h"
#include "ads/event_catalogue.h"
#include "data/gp_localize_mgr.h"
#include "kit/event_mgr.h"
#include "kit/reward_burst.h"
#include "kit/reward_moment.h"
#include "kit/ui_mgr.h"
#include "kit/util.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"
#include "play/level_run.h"
#include "play/mix_rules.h"
#include "screens/home_page_ui.h"
#include "screens/loading_ui.h"
#include "screens/main_ui.h"
#include "screens/photo_ui.h"
#include "screens/setting_ui.h"
#include "screens/view_links.h"
#include "screens/view_match_rate.h"

namespace parlor {
namespace {

// An unearned star is a pale shadow of an earned one.
constexpr eng::Color kUnearnedStar{0.55f, 0.5f, 0.6f, 0.45f};
constexpr eng::Vec2 kNextAlone{0, 490}, kNextAloneSize{800, 230};
constexpr eng::Vec2 kNextBesideRetry{300, 490}, kNextBesideRetrySize{560, 230};

}  // namespace

void RoleFinishUI::OnInit() {
  BaseUI::OnInit();
  ScreenParts::OnClick(btnNext, [this] { OnClickBtnNext(); });
  ScreenParts::OnClick(btnSet, [this] { OnClickBtnSet(); });
  ScreenParts::OnClick(btnHome, [this] { OnClickBtnHome(); });
  ScreenParts::OnClick(btnPhoto, [this] { OnClickBtnPhoto(); });
  ScreenParts::OnClick(btnRetry, [this] { OnClickBtnRetry(); });
  EventMgr::Ins().RegHandler(ECapture::End, EventMgr::Action::Bind(this, &RoleFinishUI::OnCaptureEnd), this);
  if (ViewMatchRate* banner = Banner()) banner->OnReset();
}

ViewMatchRate* RoleFinishUI::Banner() const {
  eng::GameObject* node = viewMatchRate.Get();
  return node ? node->GetComponent<ViewMatchRate>() : nullptr;
}

void RoleFinishUI::OnOpen(ArgTuplePtr tuple) {
  BaseUI::OnOpen(std::move(tuple));
  ShowResult();
  if (ViewMatchRate* banner = Banner()) banner->OnReset();
  ScreenParts::Kill(rectTransform);
  ScreenParts::SetAnchored(rectTransform, startPos);
  eng::Handle<RoleFinishUI> self(this);
  HoldTapsWhile(ScreenParts::MoveTo(rectTransform, {0, 0}, AnimDuration)).OnComplete([self] {
    if (!self) return;
    if (ViewMatchRate* banner = self->Banner())
      banner->Play(LevelRun::Main().Score(), [self] {
        if (self) self->Celebrate();
      });
  });
  ViewLinks::Current().FocusFinish(AnimDuration);
  ViewLinks::Current().StopWink();
  ScreenParts::PlaySound(finishBGM);
  if (UIMgr* ui = UIMgr::Ins.Get()) ui->OnClose<MainUI>();
}

void RoleFinishUI::ShowResult() {
  const int score = LevelRun::Main().Score();
  const int stars = LevelRun::Main().KeepStars();
  const bool retry = MixRules::OffersRetry(static_cast<float>(score));
  if (!retry) LevelRun::Main().Finish();
  const ScreenParts::Ref* starImages[] = {&star1, &star2, &star3};
  for (int i = 0; i < 3; ++i)
    if (eng::UiImage* star = ScreenParts::Image(*starImages[i]))
      star->SetColor(i < stars ? eng::Color::White() : kUnearnedStar);
  ScreenParts::SetActive(btnRetry, retry);
  ScreenParts::SetAnchored(btnNext, retry ? kNextBesideRetry : kNextAlone);
  if (eng::RectTransform* next = ScreenParts::Rect(btnNext))
    next->SetSizeDelta(retry ? kNextBesideRetrySize : kNextAloneSize);
  if (eng::UiText* text = ScreenParts::Text(txtInfo))
    if (GPLocalizeMgr* texts = GPLocalizeMgr::Ins.Get()) text->SetFont(texts->CurFont());
  const char* line = stars == 3 ? (Util::Random(0, 2) == 0 ? "ID_164" : "ID_165") : stars == 2 ? "ID_433" : "ID_434";
  ScreenParts::SetText(txtInfo, ScreenParts::Localized(line));
}

void RoleFinishUI::Celebrate() {
  const int stars = MixRules::Stars(static_cast<float>(LevelRun::Main().Score()));
  eng::RectTransform* middleStar = ScreenParts::Rect(star2);
  const eng::Vec2 at = middleStar ? middleStar->CanvasCenter() : eng::Vec2{720, 1600};
  // Thrown from the stars sideways and down, clear of her face; the closing line and the buttons below
  // stay in front of the pieces.
  if (RewardBurst* layer = RewardBurst::Ins.Get()) {
    eng::GameObject* line = txtInfo.Get();
    layer->KeepClear(line ? line->Parent() : nullptr);
    layer->KeepClear(btnNext.Get());
    layer->KeepClear(btnRetry.Get());
  }
  RewardMoment::Celebrate(at, stars, RewardBurst::Spread::SidesAndBelow);
  ViewLinks::Current().Cheer();
}

void RoleFinishUI::CountLevel() { LevelRun::Main().Finish(); }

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
  CountLevel();
  DaDianEventMgr::LogCustomEvent(EventCatalogue::kMenuButton, EventCatalogue::kButtonId,
                                 EventCatalogue::kFinishNextButton);
  ViewLinks::Current().ClearStageForNextLevel();
  UIMgr* ui = UIMgr::Ins.Get();
  if (!ui) return;
  ui->OnOpen<LoadingUI>();
  ui->OnClose<RoleFinishUI>();
}

void RoleFinishUI::OnClickBtnRetry() {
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
  CountLevel();
  UIMgr* ui = UIMgr::Ins.Get();
  if (!ui) return;
  ui->OnClose<RoleFinishUI>();
  ViewLinks::Current().OnBackToMain();
}

void RoleFinishUI::OnClickBtnPhoto() {
  UIMgr* ui = UIMgr::Ins.Get();
  if (!ui || !activeSelf()) return;
  // Stops a slide still under way, so that the panel leaves from where it stands.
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
                                                       {"viewMatchRate", &RoleFinishUI::viewMatchRate},
                                                       {"star1", &RoleFinishUI::star1},
                                                       {"star2", &RoleFinishUI::star2},
                                                       {"star3", &RoleFinishUI::star3},
                                                       {"btnRetry", &RoleFinishUI::btnRetry}});
}

}  // namespace parlor
