#include "screens/tool_card.h"

#include "ads/da_dian_event_mgr.h"
#include "ads/event_catalogue.h"
#include "kit/fun.h"
#include "kit/res_mgr.h"
#include "kit/timer_mgr.h"
#include "kit/ui_mgr.h"
#include "kit/util.h"
#include "platform/content/resources.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_image.h"
#include "play/level_run.h"
#include "play/progress.h"
#include "screens/level_road.h"
#include "screens/single_btn_popup_ui.h"
#include "screens/tool_select_panel.h"
#include "screens/view_links.h"

namespace parlor {
namespace {

eng::SpritePtr IconSprite(const std::string& name) {
  if (ResMgr* res = ResMgr::Ins.Get()) return res->LoadSprite(ToolCard::kIconAtlas, name);
  eng::SpritePtr sprite =
      eng::Resources::LoadAtlas(std::string(ResMgr::kAtlasFolder) + ToolCard::kIconAtlas)->GetSprite(name);
  if (!sprite)
    Fun::LogWarning("ToolCard: the atlas \"" + std::string(ToolCard::kIconAtlas) + "\" has no sprite \"" + name + "\"");
  return sprite;
}

void LogCardAd(const char* event) {
  DaDianEventMgr::LogCustomEvent(event, EventCatalogue::kLevelId, LevelRoad::CurLevelIndex(), "reward_ID",
                                 EventCatalogue::kToolCardReward, "step2", LevelRun::Main().Step());
}

}  // namespace

// The click flag is left out of the copy too, so the new card's first OnInit adds a listener to
// its own button.
ToolCard::ToolCard(const ToolCard& other)
    : eng::Cloneable<ToolCard>(other),
      unlockImg(other.unlockImg),
      btnBody(other.btnBody),
      imgIcon(other.imgIcon),
      toolSelectPanel(other.toolSelectPanel),
      iconName_(other.iconName_) {}

void ToolCard::BindParts() {
  eng::GameObject* self = gameObject();
  unlockImg = self->Find("LockIcon");
  imgIcon = self->Find("Icon");
  btnBody = self;
}

eng::GameObject* ToolCard::Highlight() const {
  eng::GameObject* self = gameObject();
  return self->ChildCount() > 0 ? self->Child(0) : nullptr;
}

// The badge's active state is the lock itself; there is no separate flag to keep in step.
bool ToolCard::IsRewardLock() const { return ScreenParts::IsActive(unlockImg); }
void ToolCard::SetIsRewardLock(bool locked) { ScreenParts::SetActive(unlockImg, locked); }

int ToolCard::HistoryUnLockState() const { return Progress::Main().HistoryUnlockState(iconName_); }
void ToolCard::SetHistoryUnLockState(int state) { Progress::Main().SetHistoryUnlockState(iconName_, state); }

void ToolCard::OnInit(const std::string& spriteName, bool isLock) {
  BindParts();
  gameObject()->SetActive(true);
  // Set before the lock is worked out, since the saved unlock is looked up under a key built from
  // this name.
  iconName_ = spriteName;
  if (eng::UiImage* icon = ScreenParts::Image(imgIcon)) icon->SetSprite(IconSprite(spriteName));
  // A card the level locks still starts open if its icon was unlocked earlier.
  SetIsRewardLock(isLock && HistoryUnLockState() == 0);
  if (UIMgr* ui = UIMgr::Ins.Get()) toolSelectPanel = eng::Handle<ToolSelectPanel>(ui->GetUI<ToolSelectPanel>());
  // OnInit can run again on the same card; a second listener would handle each tap twice.
  if (clickBound_) return;
  clickBound_ = true;
  eng::Handle<ToolCard> self(this);
  if (eng::Button* button = ScreenParts::Button(btnBody))
    button->OnClickEvent().AddListener([self] {
      if (ToolCard* card = self.Get()) card->OnClickIcon();
    });
}

void ToolCard::OpenTaps() {
  if (ToolSelectPanel* panel = toolSelectPanel.Get()) panel->isCanChangeIcon = true;
}

void ToolCard::OnClickIcon() {
  ToolSelectPanel* panel = toolSelectPanel.Get();
  // The panel takes no tap while it slides in (its saved choice is raised as it arrives).
  if (!panel || !panel->isCanChangeIcon || !panel->TakesTaps()) return;
  // While this card's video is on its way, taps on it wait for the outcome.
  if (RewardPending()) return;
  panel->isCanChangeIcon = false;
  panel->PlayTapSound();
  if (!IsRewardLock()) {
    SelectTool();
    return;
  }
  if (!Util::NetAvailable()) {
    if (UIMgr* ui = UIMgr::Ins.Get()) ui->OnOpen<SingleBtnPopupUI>(MakeArgs(ScreenParts::Localized("ID_124")));
    OpenTaps();
    return;
  }
  if (RewardVideoOffer::IsAvailable()) {
    if (!offer_) offer_ = std::make_unique<RewardVideoOffer>();
    eng::Handle<ToolCard> self(this);
    const bool asked = offer_->Request(
        [self] {
          if (ToolCard* card = self.Get()) card->OnRewardCallback();
        },
        [self] {
          if (ToolCard* card = self.Get()) card->OnRewardFailedCallback();
        });
    if (asked) {
      LogCardAd(EventCatalogue::kAdTrigger2);
      tempLockImg = unlockImg;
      DaDianEventMgr::LogShouldShowRewardVideo();
    } else {
      // Another video is on its way: this tap asks for nothing.
      OpenTaps();
    }
  } else {
    OpenTaps();
  }
  eng::Handle<ToolCard> self(this);
  TimerMgr::Ins().StartTimer(
      [self] {
        if (ToolCard* card = self.Get()) card->OpenTaps();
      },
      kLockedTapGateSeconds, 1, 1, this);
}

void ToolCard::OnRewardCallback() {
  LogCardAd(EventCatalogue::kAdShow2);
  // The unlock is stored before the selection, so it holds for this icon even if the player picks
  // another card afterwards.
  SetHistoryUnLockState(1);
  ScreenParts::SetActive(tempLockImg, false);
  tempLockImg = nullptr;
  SelectTool();
}

void ToolCard::OnRewardFailedCallback() { OpenTaps(); }

// The card's height tells whether it is worn. The limit of -200 lies between resting (-225) and
// raised (-190) or restored (-195), so a card at -195 goes down and one at -225 goes up.
void ToolCard::SelectTool() {
  ToolSelectPanel* panel = toolSelectPanel.Get();
  ScreenParts::Ref self(gameObject());
  const eng::Vec2 at = ScreenParts::Anchored(self);
  eng::Handle<ToolCard> card(this);
  ScreenParts::Kill(self);
  if (at.y >= ToolSelectPanel::kRaisedFromY) {
    ScreenParts::MoveTo(self, {at.x, ToolSelectPanel::kCardRestingY}, ToolSelectPanel::kCardMoveSeconds,
                        eng::Ease::OutBack)
        .OnComplete([card] {
          // The row may have been cleared during the move, which leaves the handle empty.
          if (!card) return;
          ScreenParts::SetActive(ScreenParts::Ref(card->Highlight()), false);
          card->ShowTool(card->gameObject()->Name());
        });
  } else {
    ScreenParts::MoveTo(self, {at.x, ToolSelectPanel::kCardRaisedY}, ToolSelectPanel::kCardMoveSeconds,
                        eng::Ease::OutBack)
        .OnComplete([card] {
          if (!card) return;
          // Every highlight is switched off before this card's own is lit, so a single card ends
          // up marked.
          if (ToolSelectPanel* owner = card->toolSelectPanel.Get())
            for (const eng::Handle<ToolCard>& other : owner->allToolCard)
              if (other) ScreenParts::SetActive(ScreenParts::Ref(other->Highlight()), false);
          ScreenParts::SetActive(ScreenParts::Ref(card->Highlight()), true);
          card->ShowTool(card->gameObject()->Name());
        });
    eng::GameObject* last = panel ? panel->lastIconRt.Get() : nullptr;
    // A card tapped again after coming down is still the last one, and must not be sent down while
    // it is rising.
    if (last && last != gameObject()) {
      ScreenParts::Ref lastRef(last);
      ScreenParts::Kill(lastRef);
      ScreenParts::MoveTo(lastRef, {ScreenParts::Anchored(lastRef).x, ToolSelectPanel::kCardRestingY},
                          ToolSelectPanel::kCardMoveSeconds, eng::Ease::OutBack);
      if (ToolCard* lastCard = last->GetComponent<ToolCard>())
        ScreenParts::SetActive(ScreenParts::Ref(lastCard->Highlight()), false);
    }
  }
  if (!panel) return;
  // Set after a lowering as well, so this is the last card tapped and not necessarily a raised
  // one.
  panel->lastIconRt = gameObject();
  eng::Handle<ToolCard> timerOwner(this);
  // The 0.35 s gate outlasts the 0.3 s move, giving the card time to settle before its height is
  // read for another tap.
  TimerMgr::Ins().StartTimer(
      [timerOwner] {
        if (ToolCard* c = timerOwner.Get()) c->OpenTaps();
      },
      ToolSelectPanel::kSelectGateSeconds, 1, 1, this);
}

void ToolCard::ShowTool(const std::string& iconName) {
  if (!ViewLinks::Current().HasTool()) ViewLinks::Current().StartGame();
  int index = 0;
  try {
    index = std::stoi(iconName);
  } catch (const std::exception&) {
    Fun::LogError("ToolCard: the card \"" + iconName + "\" is not named with its index");
    return;
  }
  ToolSelectPanel* panel = toolSelectPanel.Get();
  if (panel && panel->callback) panel->callback(index);
}

void ToolCard::RegisterPrefabType() {
  ScreenParts::Register<ToolCard>(
      "ToolCard",
      {{"unlockImg", &ToolCard::unlockImg}, {"btnBody", &ToolCard::btnBody}, {"imgIcon", &ToolCard::imgIcon}});
}

}  // namespace parlor
