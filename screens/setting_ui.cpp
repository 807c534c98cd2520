#include "screens/setting_ui.h"

#include "kit/audio_manager.h"
#include "kit/fun.h"
#include "kit/game_settings.h"
#include "kit/ui_mgr.h"
#include "kit/vibrate_mgr.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_text.h"
#include "play/player_options.h"
#include "play/progress.h"
#include "screens/legal_page_opener.h"
#include "screens/view_links.h"

namespace parlor {
namespace {

// Stores a switch's state when the screen has the switch.
void Store(void (Progress::*set)(bool), const ScreenParts::Ref& toggle) {
  if (eng::Toggle* t = ScreenParts::Toggle(toggle)) (Progress::Main().*set)(t->IsOn());
}

// The refreshes that call this also run from inside the toggles' own listeners, so setting the
// state here must not raise the change event again.
void Show(const ScreenParts::Ref& toggle, bool on) {
  if (eng::Toggle* t = ScreenParts::Toggle(toggle)) t->SetIsOn(on, false);
}

void OpenPage(const std::string& url, const char* what) { LegalPageOpener::Open(UIMgr::Ins.Get(), url, what); }

}  // namespace

bool SettingUI::GetMouseButtonOnUse() { return ViewLinks::Current().StageTakesTouches(); }
void SettingUI::SetMouseButtonOnUse(bool open) { ViewLinks::Current().SetStageTakesTouches(open); }

void SettingUI::OnInit() {
  BaseUI::OnInit();
  RefreshSounds();
  RefreshVibration();
  RefreshPlayerOptions();
  if (eng::Toggle* t = ScreenParts::Toggle(toggleColorAid))
    t->OnValueChanged().AddListener([](bool on) {
      ScreenParts::PlaySound("tap");
      PlayerOptions::SetColorBlindAid(on);
    });
  if (eng::Toggle* t = ScreenParts::Toggle(toggleLargeText))
    t->OnValueChanged().AddListener([](bool on) {
      ScreenParts::PlaySound("tap");
      PlayerOptions::SetLargeText(on);
      eng::UiText::SetScale(PlayerOptions::TextScale());
    });
  if (eng::Toggle* t = ScreenParts::Toggle(toggleReduceMotion))
    t->OnValueChanged().AddListener([](bool on) {
      ScreenParts::PlaySound("tap");
      PlayerOptions::SetReduceMotion(on);
    });
  for (const auto* toggle : {&toggleSound, &toggleMusic})
    if (eng::Toggle* t = ScreenParts::Toggle(*toggle))
      t->OnValueChanged().AddListener([this](bool) {
        ScreenParts::PlaySound("tap");
        ChangeSounds();
      });
  if (eng::Toggle* t = ScreenParts::Toggle(toggleVibrate))
    t->OnValueChanged().AddListener([this](bool) {
      ScreenParts::PlaySound("tap");
      ChangeVibration();
    });
  ScreenParts::OnClick(btnPrivacy, [this] { OnClickPrivacyBtn(); });
  ScreenParts::OnClick(btnService, [this] { OnClickServiceBtn(); });
  ScreenParts::OnClick(btnClose, [] {
    if (UIMgr* ui = UIMgr::Ins.Get()) ui->OnClose<SettingUI>();
  });
}

void SettingUI::OnOpen(ArgTuplePtr tuple) {
  BaseUI::OnOpen(std::move(tuple));
  SetMouseButtonOnUse(false);
  ScreenParts::SetAnchored(ScreenParts::Ref(gameObject()), {0, 0});
  // A grow tween left from an earlier opening would go on changing the scale, so it ends before
  // the panel is set back to 0.
  ScreenParts::Kill(panel);
  ScreenParts::SetScale(panel, 0);
  ScreenParts::ScaleTo(panel, 1, kGrowSeconds);
}

void SettingUI::OnClose() {
  SetMouseButtonOnUse(true);
  ScreenParts::Kill(panel);
  BaseUI::OnClose();
}

void SettingUI::RefreshSounds() {
  const bool sound = Progress::Main().SoundOn(), music = Progress::Main().MusicOn();
  Show(toggleSound, sound);
  Show(toggleMusic, music);
  if (AudioManager* audio = AudioManager::Ins.Get()) audio->SetSoundsOnOff(sound, music);
}

void SettingUI::ChangeSounds() {
  Store(&Progress::SetSoundOn, toggleSound);
  Store(&Progress::SetMusicOn, toggleMusic);
  Progress::Main().Save();
  RefreshSounds();
}

void SettingUI::RefreshVibration() {
  const bool vibrate = Progress::Main().VibrateOn();
  Show(toggleVibrate, vibrate);
  VibrateMgr::VibrateOn = vibrate;
}

void SettingUI::ChangeVibration() {
  Store(&Progress::SetVibrateOn, toggleVibrate);
  Progress::Main().Save();
  RefreshVibration();
}

void SettingUI::RefreshPlayerOptions() {
  Show(toggleColorAid, PlayerOptions::ColorBlindAid());
  Show(toggleLargeText, PlayerOptions::LargeText());
  Show(toggleReduceMotion, PlayerOptions::ReduceMotion());
}

void SettingUI::OnClickPrivacyBtn() {
  Fun::Log("弹出隐私页");
  OpenPage(GameSettings::Current().privacyUrl, "privacy-policy");
}

void SettingUI::OnClickServiceBtn() {
  Fun::Log("弹出服务页");
  OpenPage(GameSettings::Current().termsUrl, "terms-of-use");
}

void SettingUI::SettingUIOnShow() { SetMouseButtonOnUse(false); }
void SettingUI::SettingUIOnHide() { SetMouseButtonOnUse(true); }

void SettingUI::RegisterPrefabType() {
  ScreenParts::Register<SettingUI>("SettingUI", {{"toggleMusic", &SettingUI::toggleMusic},
                                                 {"toggleSound", &SettingUI::toggleSound},
                                                 {"toggleVibrate", &SettingUI::toggleVibrate},
                                                 {"panel", &SettingUI::panel},
                                                 {"btnPrivacy", &SettingUI::btnPrivacy},
                                                 {"btnService", &SettingUI::btnService},
                                                 {"btnClose", &SettingUI::btnClose},
                                                 {"toggleColorAid", &SettingUI::toggleColorAid},
                                                 {"toggleLargeText", &SettingUI::toggleLargeText},
                                                 {"toggleReduceMotion", &SettingUI::toggleReduceMotion}});
}

}  // namespace parlor
