#include "screens/view_chat.h"

#include <algorithm>

#include "data/color_name.h"
#include "data/gp_localize_mgr.h"
#include "kit/timer_mgr.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"
#include "play/player_options.h"
#include "screens/level_road.h"

namespace parlor {
namespace {

constexpr float kGrowSeconds = 0.3f;
constexpr float kSecondPartDelay = 0.1f;

}  // namespace

void ViewChat::OnInit(const std::string& infoIndex, eng::SpritePtr spHead) {
  const bool user = spHead != nullptr;
  ScreenParts::SetActive(rectTransMaskHead, user);
  if (user)
    if (eng::UiImage* image = ScreenParts::Image(imgHead)) image->SetSprite(spHead);
  ScreenParts::SetActive(rectTransChatBar_User, user);
  ScreenParts::SetActive(rectTransChatBar_System, !user);
  const ScreenParts::Ref& message = user ? txtMsg_User : txtMsg_System;
  if (eng::UiText* text = ScreenParts::Text(message))
    if (GPLocalizeMgr* texts = GPLocalizeMgr::Ins.Get()) text->SetFont(texts->CurFont());
  ScreenParts::SetText(message, infoIndex);
  Layout();
  // Invisible until its turn; the chat shows it.
  ScreenParts::SetScale(rectTransMaskHead, 0);
  ScreenParts::SetScale(rectTransChatBar_User, 0);
  ScreenParts::SetScale(rectTransChatBar_System, 0);
  StartRoutine(AutoSizeFitter());
}

void ViewChat::SetHead(eng::SpritePtr spHead) {
  if (!IsUserView() || !spHead) return;
  if (eng::UiImage* image = ScreenParts::Image(imgHead)) image->SetSprite(std::move(spHead));
}

bool ViewChat::IsUserView() const { return ScreenParts::IsActive(rectTransMaskHead); }

void ViewChat::Layout() {
  const ScreenParts::Ref& bar = IsUserView() ? rectTransChatBar_User : rectTransChatBar_System;
  eng::RectTransform* barRect = ScreenParts::Rect(bar);
  eng::RectTransform* body = ScreenParts::Rect(rectTransBody);
  if (!barRect || !body) return;
  // Measured at full size, before the bar shrinks for its entrance.
  if (barHeight_ <= 0) {
    eng::UiText* message = ScreenParts::Text(IsUserView() ? txtMsg_User : txtMsg_System);
    barHeight_ = std::max(kMinBarHeight, (message ? message->PreferredHeight() : 0) + kBarPadding);
  }
  barRect->SetSizeDelta({barRect->SizeDelta().x, barHeight_});
  // The body is taller than the bar by the two paddings, and it is the body that Height reports.
  body->SetSizeDelta({body->SizeDelta().x, barHeight_ + TopPadding + BottomPadding});
}

eng::Routine ViewChat::AutoSizeFitter() {
  // The text has been laid out by the next frame.
  co_await eng::NextFrame{};
  Layout();
  // Switched off one frame after OnInit, so PlayShowAnim has to come later than that or the bubble
  // would be hidden again.
  gameObject()->SetActive(false);
}

float ViewChat::Height() const {
  eng::RectTransform* body = ScreenParts::Rect(rectTransBody);
  return body ? body->SizeDelta().y : 0;
}

// The parts grow from the zero scale left by OnInit; it is not set again here.
void ViewChat::PlayShowAnim() {
  gameObject()->SetActive(true);
  if (!IsUserView()) {
    ScreenParts::ScaleTo(rectTransChatBar_System, 1, kGrowSeconds);
    return;
  }
  eng::Handle<ViewChat> self(this);
  // The head takes 0.3 s, the pause 0.1 s and the bar another 0.3 s, so a user bubble is complete
  // after about 0.7 s and a system one after 0.3 s.
  ScreenParts::ScaleTo(rectTransMaskHead, 1, kGrowSeconds).OnComplete([self] {
    if (!self) return;
    self->headTimer_ = TimerMgr::Ins().StartTimer(
        [self] {
          // The bubble may have been destroyed during the pause, so the handle is checked a second
          // time.
          if (self) ScreenParts::ScaleTo(self->rectTransChatBar_User, 1, kGrowSeconds);
        },
        kSecondPartDelay, 1, 1, self.Get());
  });
}

void ViewChat::RegisterPrefabType() {
  ScreenParts::Register<ViewChat>("ViewChat", {{"rectTransBody", &ViewChat::rectTransBody},
                                               {"rectTransMaskHead", &ViewChat::rectTransMaskHead},
                                               {"imgHead", &ViewChat::imgHead},
                                               {"rectTransChatBar_User", &ViewChat::rectTransChatBar_User},
                                               {"txtMsg_User", &ViewChat::txtMsg_User},
                                               {"rectTransChatBar_System", &ViewChat::rectTransChatBar_System},
                                               {"txtMsg_System", &ViewChat::txtMsg_System}});
}

void ViewChatPhoto::OnInit(eng::SpritePtr spHead) {
  // There is no text to measure, so the photo can be switched off at once without waiting a frame.
  gameObject()->SetActive(false);
  if (eng::UiImage* image = ScreenParts::Image(head)) image->SetSprite(std::move(spHead));
  // The picture is a swatch tinted with the level's target colour.
  if (eng::UiImage* photo = ScreenParts::Image(imgContent)) photo->SetColor(LevelRoad::TargetColor());
  // With the colour-blind aid on, the shade she asks for is named under its swatch.
  const ScreenParts::Ref name(gameObject()->Find("MaskPhoto/Name"));
  const bool named = PlayerOptions::ColorBlindAid();
  ScreenParts::SetActive(name, named);
  if (named) ScreenParts::SetText(name, ColorName::Localized(LevelRoad::TargetColor()));
}

void ViewChatPhoto::SetHead(eng::SpritePtr spHead) {
  if (!spHead) return;
  if (eng::UiImage* image = ScreenParts::Image(head)) image->SetSprite(std::move(spHead));
}

void ViewChatPhoto::PlayShowAnim() {
  gameObject()->SetActive(true);
  // Zeroed here and not in OnInit, so the entrance can be played again from the start.
  ScreenParts::SetScale(maskHeadRectTrans, 0);
  ScreenParts::SetScale(maskPhotoRectTrans, 0);
  ScreenParts::ScaleTo(maskHeadRectTrans, 1, kGrowSeconds);
  // The delay of 0.3 + 0.1 = 0.4 s lets the photo follow the head in the same rhythm as a user
  // bubble.
  ScreenParts::ScaleTo(maskPhotoRectTrans, 1, kGrowSeconds).SetDelay(kGrowSeconds + kSecondPartDelay);
}

// The height comes from the object's own rectangle, where a text bubble uses its separate body
// part; without a rectangle it is 0.
float ViewChatPhoto::Height() const {
  eng::RectTransform* body = gameObject()->GetComponent<eng::RectTransform>();
  return body ? body->SizeDelta().y : 0;
}

void ViewChatPhoto::RegisterPrefabType() {
  ScreenParts::Register<ViewChatPhoto>("ViewChatPhoto", {{"head", &ViewChatPhoto::head},
                                                         {"imgContent", &ViewChatPhoto::imgContent},
                                                         {"maskPhotoRectTrans", &ViewChatPhoto::maskPhotoRectTrans},
                                                         {"maskHeadRectTrans", &ViewChatPhoto::maskHeadRectTrans}});
}

}  // namespace parlor
