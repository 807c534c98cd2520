#include <gtest/gtest.h>

#include "platform/ui/toggle.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"
#include "play/level_run.h"
#include "play/player_options.h"
#include "screens/back_button.h"
#include "screens/view_links.h"
#include "screens_fixture.h"

using namespace parlor;

namespace {

struct Switch {
  const char* row;
  const char* key;
};

TEST_F(ScreensTest, EachSwitchStartsOnIsStoredAtOnceAndTheStageWaitsWhileTheSettingsAreOpen) {
  SettingUI* settings = ui->OnOpen<SettingUI>();
  ASSERT_NE(settings, nullptr);
  EXPECT_FALSE(SettingUI::GetMouseButtonOnUse()) << "the tools ignore touches while the settings are open";
  for (const Switch& s : {Switch{"Sound", "SoundOn"}, Switch{"Music", "MusicOn"}, Switch{"Vibrate", "VibrateOn"}}) {
    SCOPED_TRACE(s.key);
    eng::Toggle* toggle =
        settings->gameObject()->Find(std::string("SettingUI_window/") + s.row + "/Toggle")->GetComponent<eng::Toggle>();
    EXPECT_TRUE(toggle->IsOn()) << "nothing stored reads on";
    toggle->PointerClick();
    EXPECT_EQ(eng::PrefStore::Main().GetInt(s.key, -1), 0);
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_FALSE(toggle->gameObject()->Find("On")->ActiveSelf()) << "the switch shows its off look";
  }
  ui->OnClose<SettingUI>();
  EXPECT_TRUE(SettingUI::GetMouseButtonOnUse());
  // The next opening shows what is stored.
  settings = ui->OnOpen<SettingUI>();
  EXPECT_FALSE(settings->gameObject()->Find("SettingUI_window/Sound/Toggle")->GetComponent<eng::Toggle>()->IsOn());
  ui->OnClose<SettingUI>();
}

TEST_F(ScreensTest, TheColourAidLargeTextAndReducedMotionStartOffAndAreStoredAtOnce) {
  SettingUI* settings = ui->OnOpen<SettingUI>();
  ASSERT_NE(settings, nullptr);
  for (const Switch& s :
       {Switch{"ColorAid", PlayerOptions::kColorBlindAidKey}, Switch{"LargeText", PlayerOptions::kLargeTextKey},
        Switch{"ReduceMotion", PlayerOptions::kReduceMotionKey}}) {
    SCOPED_TRACE(s.key);
    eng::Toggle* toggle =
        settings->gameObject()->Find(std::string("SettingUI_window/") + s.row + "/Toggle")->GetComponent<eng::Toggle>();
    EXPECT_FALSE(toggle->IsOn()) << "nothing stored reads off";
    toggle->PointerClick();
    EXPECT_EQ(eng::PrefStore::Main().GetInt(s.key, -1), 1);
    EXPECT_TRUE(toggle->gameObject()->Find("On")->ActiveSelf());
  }
  EXPECT_FLOAT_EQ(eng::UiText::Scale(), PlayerOptions::kLargeTextScale) << "large text takes effect at once";
  EXPECT_TRUE(PlayerOptions::ColorBlindAid());
  EXPECT_TRUE(PlayerOptions::ReduceMotion());
  settings->gameObject()->Find("SettingUI_window/LargeText/Toggle")->GetComponent<eng::Toggle>()->PointerClick();
  EXPECT_FLOAT_EQ(eng::UiText::Scale(), 1.f);
  EXPECT_EQ(eng::PrefStore::Main().GetInt(PlayerOptions::kLargeTextKey, -1), 0);
  ui->OnClose<SettingUI>();
}

TEST_F(ScreensTest, TheBackButtonClosesTheTopDialogAndAsksBeforeLeavingALevelOrTheGame) {
  Frames(2);
  ui->OnOpen<HomePageUI>();
  BackButton::Press();
  ASSERT_TRUE(Open<QuitGameUI>());
  EXPECT_TRUE(ui->GetUI<QuitGameUI>()->AsksToQuitGame()) << "on the home page it asks before quitting";
  BackButton::Press();
  EXPECT_FALSE(Open<QuitGameUI>());

  // In a level it asks before going home; confirming empties the stage.
  LevelRun::Main().CommitMix({eng::Color{1, 0.5f, 0.4f, 1}, eng::Color{0.6f, 0.3f, 0.2f, 1}, 80});
  ui->OnOpen<UnlockUI>();
  BackButton::Press();
  EXPECT_FALSE(Open<QuitGameUI>()) << "the unlock sequence lets it pass";
  ASSERT_NE(RunUntil([this] { return Open<MainUI>(); }, 4), -1);
  ui->OnOpen<SettingUI>();
  BackButton::Press();
  EXPECT_FALSE(Open<SettingUI>()) << "a dialog closes first";
  EXPECT_TRUE(Open<MainUI>());
  BackButton::Press();
  QuitGameUI* quit = ui->GetUI<QuitGameUI>();
  ASSERT_TRUE(Open<QuitGameUI>());
  EXPECT_FALSE(quit->AsksToQuitGame());
  EXPECT_FALSE(SettingUI::GetMouseButtonOnUse());
  quit->OnClickBtnConfirm();
  Frames(2);
  EXPECT_TRUE(Open<HomePageUI>());
  EXPECT_FALSE(Open<MainUI>());
  EXPECT_FALSE(Open<QuitGameUI>());
  EXPECT_TRUE(SettingUI::GetMouseButtonOnUse());
  EXPECT_EQ(world->Find("Stage/ToolParent")->ChildCount(), 0u) << "no tool is left on the stage";
  EXPECT_FALSE(GameRoot::QuitRequested());
}

TEST_F(ScreensTest, TheStepTitleCountsFromOneInThePlayersLanguage) {
  EXPECT_EQ(MainUI::TitleFor(0), "Step 1");
  EXPECT_EQ(MainUI::TitleFor(2), "Step 3");
}

}  // namespace

namespace {

TEST_F(ScreensTest, EachPaintingToolsGuideCardShowsItsOwnPictureAndText) {
  struct Card {
    const char* tool;
    const char* key;
  };
  for (const Card& c : {Card{"YanYing", "ID_138"}, Card{"KouHong", "ID_141"}, Card{"SaiHong", "ID_440"}}) {
    SCOPED_TRACE(c.tool);
    GuidePanelUI* guide = ui->OnOpen<GuidePanelUI>(MakeArgs(std::string(c.tool)));
    ASSERT_NE(guide, nullptr);
    const eng::UiText* text = ScreenParts::Text(guide->txtGuide);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Text(), ScreenParts::Localized(c.key));
    const eng::UiImage* image = ScreenParts::Image(guide->guideImage);
    ASSERT_NE(image, nullptr);
    ASSERT_TRUE(image->GetSprite());
    EXPECT_EQ(image->GetSprite()->Name(), c.tool);
    EXPECT_FALSE(image->GetSprite()->IsPlaceholder());
    ui->OnClose<GuidePanelUI>();
    Frames(30);
  }
}

}  // namespace
