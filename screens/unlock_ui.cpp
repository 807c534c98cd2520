#include "screens/unlock_ui.h"

#include "ads/da_dian_event_mgr.h"
#include "ads/event_catalogue.h"
#include "kit/ui_mgr.h"
#include "platform/scene/game_time.h"
#include "play/level_run.h"
#include "screens/main_ui.h"
#include "screens/view_links.h"

namespace parlor {

void UnlockUI::OnInit() {
  BaseUI::OnInit();
  gameObject()->SetLocalPosition({0, 0, 0});
}

void UnlockUI::OnOpen(ArgTuplePtr args) {
  BaseUI::OnOpen(std::move(args));
  StopAllRoutines();
  hurried_ = false;
  hurryTap_.Cancel();
  StartRoutine(UnlockAnim());
  ViewLinks::Current().SetBackgroundColor("e8e8e8");
  ScreenParts::SetScale(banner, 0);
  ScreenParts::ScaleTo(banner, 1, kSlideSeconds, eng::Ease::OutBack);
}

void UnlockUI::Update() {
  if (activeSelf() && hurryTap_.Released(*gameObject())) hurried_ = true;
}

eng::Routine UnlockUI::UnlockAnim() {
  ViewLinks::Current().ShowCharacter(kOffStageX);
  constexpr double kEpsilon = 1e-7;
  const double slideAt = eng::Time::Now() + kWaitSeconds;
  co_await eng::WaitUntil{[&] { return hurried_ || eng::Time::Now() + kEpsilon >= slideAt; }};
  const float slide = hurried_ ? kHurriedSlideSeconds : kSlideSeconds;
  ViewLinks::Current().SlideCharacterIn(slide);
  // The hold counts from the start of her slide; a tap ends it once she has arrived.
  const double slid = eng::Time::Now(), arrived = slid + slide;
  co_await eng::WaitUntil{[&] {
    const double now = eng::Time::Now() + kEpsilon;
    return now >= slid + kHoldSeconds || (hurried_ && now >= arrived);
  }};
  UIMgr* ui = UIMgr::Ins.Get();
  if (!ui) co_return;
  ui->OnClose<UnlockUI>();
  ui->OnOpen<MainUI>(MakeArgs(true));
}

void UnlockUI::StartColor() {
  ViewLinks::Current().CreatePaintingTool();
  LevelRun::Main().StartColouring();
}

void UnlockUI::OnClose() {
  StartColor();
  ViewLinks::Current().RandomBackground();
  BaseUI::OnClose();
}

void UnlockUI::RegisterPrefabType() { ScreenParts::Register<UnlockUI>("UnlockUI", {{"banner", &UnlockUI::banner}}); }

}  // namespace parlor
