#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "kit/game_settings.h"
#include "platform/base/rect.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_text.h"
#include "screens_fixture.h"
#include "verification/anti_addiction_mgr.h"
#include "verification/warning_panel.h"

using namespace parlor;

namespace {

struct AdviceCase {
  const char* channel;
  int showAntiAddiction;
  bool shown;
};

std::ostream& operator<<(std::ostream& out, const AdviceCase& c) {
  return out << "channel " << c.channel << ", showAntiAddiction " << c.showAntiAddiction;
}

// The screens on a channel and with a main configuration's switch, beside the verification manager.
class OnChannel : public ScreensTest {
 protected:
  void UseChannel(const char* channel, int showAntiAddiction) {
    ConfigMgr::Ins().configModel->showAntiAddiction = showAntiAddiction;
    GameSettings settings = GameSettings::Current();
    settings.channelName = channel;
    GameSettings::SetCurrent(settings);
    AntiAddictionMgr::RegisterPrefabTypes();
    eng::GameObject::Create("AntiAddictionMgr")->AddComponent<AntiAddictionMgr>();
  }
  void TearDown() override {
    GameSettings::SetCurrent(kept);
    ScreensTest::TearDown();
  }
  const GameSettings kept = GameSettings::Current();
};

class HomeAdviceTest : public OnChannel, public ::testing::WithParamInterface<AdviceCase> {
 protected:
  void LoadConfiguration() override {
    ScreensTest::LoadConfiguration();
    UseChannel(GetParam().channel, GetParam().showAntiAddiction);
  }
};

TEST_P(HomeAdviceTest, TheAgeAdviceAndItsNoticeShowExactlyWhereVerificationRunsAndOpenTheNotice) {
  const AdviceCase& c = GetParam();
  ASSERT_EQ(AntiAddictionMgr::IsShowAntiAddiction(), c.shown) << "the table follows the verification's rule";
  HomePageUI* home = ui->GetUI<HomePageUI>();
  ASSERT_NE(home, nullptr);
  ASSERT_TRUE(home->activeSelf());
  EXPECT_EQ(home->btnAgeReminding.Get()->ActiveSelf(), c.shown);
  EXPECT_EQ(home->objGameZhongGao.Get()->ActiveSelf(), c.shown);
  if (!c.shown) return;
  home->btnAgeReminding.Get()->GetComponent<eng::Button>()->PointerClick();
  Frames(2);
  ASSERT_NE(AntiAddictionMgr::Ins.Get(), nullptr);
  EXPECT_TRUE(AntiAddictionMgr::Ins->warning) << "the age advice opens the notice";
}

// The home page of the verifying channel in one of the game's languages.
class HomeNoticeLayoutTest : public OnChannel, public ::testing::WithParamInterface<const char*> {
 protected:
  std::string Language() const override { return GetParam(); }
  void LoadConfiguration() override {
    ScreensTest::LoadConfiguration();
    UseChannel("Android", 1);
  }
};

bool Meet(const eng::Rect& a, const eng::Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST_P(HomeNoticeLayoutTest, TheHealthyGamingNoticeIsWholeAboveTheBottomMarginAndClearOfStart) {
  HomePageUI* home = ui->GetUI<HomePageUI>();
  ASSERT_NE(home, nullptr);
  Frames(2);
  eng::GameObject* notice = home->objGameZhongGao.Get();
  ASSERT_TRUE(notice->ActiveSelf());
  const eng::Rect box = notice->GetComponent<eng::RectTransform>()->CanvasRect();
  const eng::Rect start = home->btnStart.Get()->GetComponent<eng::RectTransform>()->CanvasRect();
  EXPECT_FALSE(Meet(box, start)) << "the notice reaches " << box.y + box.h << ", Start begins at " << start.y;
  EXPECT_GE(box.y, 120) << "clear of the gesture bar";
  for (const char* part : {"Title", "Text"}) {
    eng::GameObject* node = notice->Find(part);
    eng::UiText* text = node->GetComponent<eng::UiText>();
    ASSERT_FALSE(text->Text().empty()) << part;
    EXPECT_LE(text->PreferredHeight(), node->GetComponent<eng::RectTransform>()->CanvasRect().h) << part;
  }
}

INSTANTIATE_TEST_SUITE_P(EachLanguage, HomeNoticeLayoutTest, ::testing::Values("English", "ChineseSimplified", "Thai"));

INSTANTIATE_TEST_SUITE_P(ChannelsAndSwitch, HomeAdviceTest,
                         ::testing::Values(AdviceCase{"Android", 1, true}, AdviceCase{"AndroidYingYong", 1, true},
                                           AdviceCase{"desktop", 1, false}, AdviceCase{"Android", 0, false},
                                           AdviceCase{"Android", 2, false}, AdviceCase{"AndroidYingYong", -1, false}));

}  // namespace
