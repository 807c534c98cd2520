// The accessory steps' card row on the real screens and stage: the cards and their icons and locks,
// taps that raise, lower and report, the saved choice raised again, and locked cards through the
// rewarded video (no network, no video, watched, failed, and the panel gone while it plays).
#include <gtest/gtest.h>

#include "ads/ads_fixture.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"
#include "screens/tool_card.h"
#include "screens/view_links.h"
#include "screens_fixture.h"
#include "support/log_capture.h"

namespace parlor {
namespace {

const std::vector<std::string> kHair = {"toufa_0", "toufa_1", "toufa_2", "toufa_3", "toufa_4"};

class ToolSelectPanelTest : public ScreensTest {
 protected:
  void LoadConfiguration() override {
    ScreensTest::LoadConfiguration();
    LevelConfigData& level = ConfigMgr::Ins().levelConfigDatas[0];
    level.TouFaAdPos = {3};
    level.Init();
  }
  void TearDown() override {
    if (adsHost) NativeHost::Uninstall();
    ScreensTest::TearDown();
  }

  // The row as a tool on the stage opens it (a stand-in tool, so a pick does not start the step).
  ToolSelectPanel* OpenFor(const std::string& tool, const std::vector<std::string>& variants) {
    if (!parlor::ViewLinks::Current().HasTool()) eng::GameObject::Create(tool, stage->toolParent.Get());
    stage->Screens().OpenToolSelectPanel(variants, tool, [this](int index) { picks.push_back(index); });
    return ui->GetUI<ToolSelectPanel>();
  }
  ToolSelectPanel* Panel() { return ui->GetUI<ToolSelectPanel>(); }
  ToolCard* Card(int index) { return Panel()->CardAt(index); }
  float Y(int index) { return ScreenParts::Anchored(ScreenParts::Ref(Card(index)->gameObject())).y; }
  bool Lit(int index) { return Card(index)->Highlight()->ActiveSelf(); }
  bool Locked(int index) { return Card(index)->IsRewardLock(); }
  void Tap(int index) { ScreenParts::Button(Card(index)->btnBody)->OnClickEvent().Invoke(); }
  void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60) + 1); }

  // An ads manager on a recording host whose videos are ready.
  void WithAds() {
    adsHost = std::make_shared<testing::AdsHost>();
    NativeHost::Install(adsHost);
    ads = eng::GameObject::Create("AdsManager")->AddComponent<AdsManager>();
  }
  void Message(const std::string& message) {
    NativeHost::Messages()->Post(AdsManager::kReceiverName, "Callback", message);
    NativeHost::Messages()->Drain();
  }
  std::size_t Subscribed() const {
    return ads->onRewardComplete.Count() + ads->onRewardInterrupt.Count() + ads->onRewardLoadFialed.Count() +
           ads->onRewardPlayError.Count();
  }
  int ShowCalls() {
    int shows = 0;
    for (const std::string& call : adsHost->Take()) shows += call.rfind("showRewardVideo", 0) == 0;
    return shows;
  }

  std::vector<int> picks;
  std::shared_ptr<testing::AdsHost> adsHost;
  AdsManager* ads = nullptr;
};

TEST(ToolSelectPanelRules, IconNamesAndLocks) {
  struct IconCase {
    const char* entry;
    const char* prefix;
    int index;
    const char* icon;
  };
  const IconCase icons[] = {
      {"toufa_0", "toufa", 0, "toufa0"},
      {"yifu_4", "yifu", 4, "yifu4"},
      {"juese_03/hd_bow", "toushi", 1, "hd_bow"},
      {"set/ty_cap/extra", "toushi", 2, "ty_cap"},
      // A marked entry without a "/" names its icon whole.
      {"hd_bow", "toushi", 0, "hd_bow"},
      {"ty", "erhuan", 3, "ty"},
      {"hd_bow/", "toushi", 0, ""},
  };
  for (const IconCase& c : icons)
    EXPECT_EQ(ToolSelectPanel::IconSpriteName(c.entry, c.prefix, c.index), c.icon) << c.entry;

  LevelConfigData level;
  level.TouFaAdPos = {1, 3};
  level.Init();
  struct LockCase {
    const LevelConfigData* level;
    int showReward;
    const char* tool;
    int index;
    bool locked;
  };
  const LockCase locks[] = {
      {&level, 1, "TouFa", 1, true},  {&level, 1, "TouFa", 3, true},   {&level, 1, "TouFa", 2, false},
      {&level, 2, "TouFa", 1, false}, {&level, 0, "TouFa", 1, false},  {&level, 1, "YiFu", 1, false},
      {&level, 1, "Nope", 1, false},  {nullptr, 1, "TouFa", 1, false},
  };
  for (const LockCase& c : locks)
    EXPECT_EQ(ToolSelectPanel::IsLockedCard(c.level, c.showReward, c.tool, c.index), c.locked)
        << c.tool << " " << c.index << " showReward " << c.showReward;
}

TEST_F(ToolSelectPanelTest, OneCardPerVariantWithItsIconAndLockSlidingUp) {
  struct Case {
    int showReward;
    bool unlockedBefore;
    bool card3Locked;
  };
  for (const Case c : {Case{1, false, true}, Case{2, false, false}, Case{1, true, false}}) {
    SCOPED_TRACE(std::to_string(c.showReward) + (c.unlockedBefore ? " unlocked before" : ""));
    ConfigMgr::Ins().configModel->showReward = c.showReward;
    eng::PrefStore::Main().SetInt("HistoryUnLockState_toufa3", c.unlockedBefore ? 1 : 0);
    ToolSelectPanel* panel = OpenFor("TouFa", kHair);
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->allToolCard.size(), kHair.size());
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(Card(i)->gameObject()->Name(), std::to_string(i));
      EXPECT_EQ(Card(i)->IconName(), "toufa" + std::to_string(i));
      EXPECT_NE(ScreenParts::Image(Card(i)->imgIcon)->GetSprite(), nullptr) << "icon " << i;
      EXPECT_EQ(Locked(i), i == 3 && c.card3Locked) << "card " << i;
      EXPECT_EQ(Y(i), ToolSelectPanel::kCardRestingY);
    }
    EXPECT_EQ(ScreenParts::Anchored(panel->panel).y, ToolSelectPanel::kOutOfViewY);
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(ScreenParts::Anchored(panel->panel).y, ToolSelectPanel::kInViewY);
    ui->OnClose<ToolSelectPanel>();
    Seconds(0.4f);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(panel->allToolCard.empty());
  }
}

TEST_F(ToolSelectPanelTest, TapsRaiseLowerAndReportTheCard) {
  OpenFor("TouFa", kHair);
  Seconds(0.6f);
  Tap(1);
  // A second tap before the first has settled is not taken.
  Tap(2);
  Seconds(0.4f);
  EXPECT_EQ(picks, std::vector<int>{1});
  EXPECT_FLOAT_EQ(Y(1), ToolSelectPanel::kCardRaisedY);
  EXPECT_TRUE(Lit(1));
  EXPECT_FLOAT_EQ(Y(2), ToolSelectPanel::kCardRestingY);

  Tap(2);
  Seconds(0.4f);
  EXPECT_EQ(picks, (std::vector<int>{1, 2}));
  EXPECT_FLOAT_EQ(Y(1), ToolSelectPanel::kCardRestingY);
  EXPECT_FALSE(Lit(1));
  EXPECT_FLOAT_EQ(Y(2), ToolSelectPanel::kCardRaisedY);
  EXPECT_TRUE(Lit(2));

  // The raised card tapped again comes down and is still reported: the tool takes the variant off.
  Tap(2);
  Seconds(0.4f);
  EXPECT_EQ(picks, (std::vector<int>{1, 2, 2}));
  EXPECT_FLOAT_EQ(Y(2), ToolSelectPanel::kCardRestingY);
  EXPECT_FALSE(Lit(2));
}

TEST_F(ToolSelectPanelTest, TheSavedChoiceIsRaisedWhenTheStepOpensAgain) {
  struct Case {
    int saved;
    int raised;  // -1: no card
  };
  LogCapture log;
  for (const Case c : {Case{-1, -1}, Case{2, 2}, Case{3, 3}, Case{9, -1}, Case{9, -1}}) {
    SCOPED_TRACE(c.saved);
    eng::PrefStore::Main().SetInt("juese_03_toufa_", c.saved);
    OpenFor("TouFa", kHair);
    Seconds(0.3f);
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(Lit(i)) << "too early, card " << i;
    Seconds(0.3f);
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(Lit(i), i == c.raised) << "card " << i;
      EXPECT_FLOAT_EQ(Y(i), i == c.raised ? ToolSelectPanel::kCardRestoredY : ToolSelectPanel::kCardRestingY);
    }
    // The worn card shows no lock, even one the level puts behind a video.
    if (c.raised == 3) {
      EXPECT_FALSE(Locked(3));
    }
    EXPECT_EQ(Panel()->lastIconRt.Get(), c.raised >= 0 ? Card(c.raised)->gameObject() : nullptr);
    EXPECT_TRUE(picks.empty()) << "a restore wears nothing by itself";
  }
  int told = 0;
  for (const std::string& line : log.Problems()) told += line.find("saved choice 9") != std::string::npos;
  EXPECT_EQ(told, 1) << "a saved choice with no card is told once";
}

TEST_F(ToolSelectPanelTest, ACardTappedWhileThePanelSlidesInIsNotTakenSoOnlyOneCardIsRaised) {
  eng::PrefStore::Main().SetInt("juese_03_toufa_", 2);
  OpenFor("TouFa", kHair);
  Seconds(0.3f);
  Tap(4);
  Seconds(0.3f);
  auto raised = [this] {
    std::vector<int> up;
    for (int i = 0; i < 5; ++i)
      if (Y(i) >= ToolSelectPanel::kRaisedFromY) up.push_back(i);
    return up;
  };
  EXPECT_EQ(raised(), std::vector<int>{2}) << "only the saved choice, restored as the panel arrived";
  EXPECT_TRUE(picks.empty());
  // Once in place the panel takes the tap: the new card goes up, the restored one comes down.
  Tap(4);
  Seconds(0.4f);
  EXPECT_EQ(raised(), std::vector<int>{4});
  EXPECT_EQ(picks, std::vector<int>{4});
  EXPECT_FALSE(Lit(2));
  EXPECT_TRUE(Lit(4));
}

TEST_F(ToolSelectPanelTest, ALockedCardWithoutNetworkOrVideoStaysLocked) {
  struct Case {
    eng::NetworkReachability network;
    bool popup;
  };
  for (const Case c : {Case{eng::NetworkReachability::NotReachable, true},
                       Case{eng::NetworkReachability::ReachableViaLocalAreaNetwork, false}}) {
    eng::DeviceInfo::SetReachability(c.network);
    OpenFor("TouFa", kHair);
    Seconds(0.6f);
    Tap(3);
    Seconds(0.4f);
    EXPECT_EQ(Open<SingleBtnPopupUI>(), c.popup);
    if (c.popup) {
      eng::UiText* text = ScreenParts::Text(ui->GetUI<SingleBtnPopupUI>()->txt);
      EXPECT_EQ(text->Text(), ScreenParts::Localized("ID_124"));
      ui->OnClose<SingleBtnPopupUI>();
      Seconds(0.5f);
    }
    EXPECT_TRUE(Locked(3));
    EXPECT_TRUE(picks.empty());
    // Refused taps open the row again at once.
    EXPECT_TRUE(Panel()->isCanChangeIcon);
    Tap(1);
    Seconds(0.4f);
    EXPECT_EQ(picks, std::vector<int>{1});
    picks.clear();
  }
}

TEST_F(ToolSelectPanelTest, AWatchedVideoUnlocksTheCardForGood) {
  eng::DeviceInfo::SetReachability(eng::NetworkReachability::ReachableViaLocalAreaNetwork);
  WithAds();
  OpenFor("TouFa", kHair);
  Seconds(0.6f);
  Tap(3);
  EXPECT_EQ(ShowCalls(), 1);
  // Taps wait while the video is on its way, also after the three seconds.
  Seconds(3.2f);
  Tap(3);
  EXPECT_EQ(ShowCalls(), 0);
  Message("REWARD_COMPLETE");
  Seconds(0.4f);
  EXPECT_FALSE(Locked(3));
  EXPECT_EQ(eng::PrefStore::Main().GetInt("HistoryUnLockState_toufa3", 0), 1);
  EXPECT_EQ(picks, std::vector<int>{3});
  EXPECT_TRUE(Lit(3));
  EXPECT_EQ(Subscribed(), 0u);

  OpenFor("TouFa", kHair);
  EXPECT_FALSE(Locked(3)) << "unlocked once, unlocked for good";
}

TEST_F(ToolSelectPanelTest, AFailedVideoOrAPanelGoneLeavesTheCardLockedAndNothingSubscribed) {
  eng::DeviceInfo::SetReachability(eng::NetworkReachability::ReachableViaLocalAreaNetwork);
  WithAds();
  for (const char* message : {"REWARD_PLAY_ERROR", "REWARD_FAILED", "REWARD_CLOSE"}) {
    SCOPED_TRACE(message);
    OpenFor("TouFa", kHair);
    Seconds(0.6f);
    Tap(3);
    ASSERT_EQ(ShowCalls(), 1);
    Message(message);
    EXPECT_TRUE(Panel()->isCanChangeIcon);
    EXPECT_TRUE(Locked(3));
    EXPECT_EQ(Subscribed(), 0u);
  }
  // The row goes (the step ends) while the video plays: a late reward reaches nothing.
  OpenFor("TouFa", kHair);
  Seconds(0.6f);
  Tap(3);
  ASSERT_EQ(ShowCalls(), 1);
  ui->OnClose<ToolSelectPanel>();
  Seconds(0.5f);
  EXPECT_EQ(Subscribed(), 0u);
  Message("REWARD_COMPLETE");
  Seconds(0.5f);
  EXPECT_EQ(eng::PrefStore::Main().GetInt("HistoryUnLockState_toufa3", 0), 0);
  EXPECT_TRUE(picks.empty());
}

}  // namespace
}  // namespace parlor

namespace parlor {
namespace {

using StepsBannerTest = ScreensTest;

TEST_F(StepsBannerTest, SlidesInWithItsTextAndOutBeforeItHides) {
  ui->OnOpen<StepsDescriptionUI>(MakeArgs(std::string("Pick a hairstyle for her")));
  StepsDescriptionUI* banner = ui->GetUI<StepsDescriptionUI>();
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(ScreenParts::Text(banner->txtDescription)->Text(), "Pick a hairstyle for her");
  EXPECT_FLOAT_EQ(ScreenParts::Anchored(banner->banner).y, StepsDescriptionUI::kHiddenY);
  Frames(15);
  const float halfway = ScreenParts::Anchored(banner->banner).y;
  EXPECT_NEAR(halfway, (StepsDescriptionUI::kHiddenY + StepsDescriptionUI::kShownY) / 2, 20) << "a linear slide";
  Frames(20);
  EXPECT_FLOAT_EQ(ScreenParts::Anchored(banner->banner).y, StepsDescriptionUI::kShownY);

  // The next step's text replaces it where it stands.
  ui->OnOpen<StepsDescriptionUI>(MakeArgs(std::string("Pick an outfit for her")));
  EXPECT_EQ(ScreenParts::Text(banner->txtDescription)->Text(), "Pick an outfit for her");
  EXPECT_FLOAT_EQ(ScreenParts::Anchored(banner->banner).y, StepsDescriptionUI::kShownY);

  ui->OnClose<StepsDescriptionUI>();
  Frames(15);
  EXPECT_TRUE(banner->activeSelf()) << "still sliding up";
  Frames(20);
  EXPECT_FALSE(banner->activeSelf());
  EXPECT_EQ(ScreenParts::Text(banner->txtDescription)->Text(), "");
  EXPECT_FLOAT_EQ(ScreenParts::Anchored(banner->banner).y, StepsDescriptionUI::kHiddenY);

  // Opened again while sliding away: it comes back down and stays.
  ui->OnOpen<StepsDescriptionUI>(MakeArgs(std::string("Pick an accessory for her")));
  Frames(35);
  ui->OnClose<StepsDescriptionUI>();
  Frames(10);
  ui->OnOpen<StepsDescriptionUI>(MakeArgs(std::string("Pick an accessory for her")));
  Frames(60);
  EXPECT_TRUE(banner->activeSelf());
  EXPECT_FLOAT_EQ(ScreenParts::Anchored(banner->banner).y, StepsDescriptionUI::kShownY);
}

}  // namespace
}  // namespace parlor
