#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "kit/game_settings.h"
#include "platform/ui/button.h"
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

// The home page built for a channel and a main configuration, beside the verification manager.
class HomeAdviceTest : public ScreensTest, public ::testing::WithParamInterface<AdviceCase> {
 protected:
  void LoadConfiguration() override {
    ScreensTest::LoadConfiguration();
    ConfigMgr::Ins().configModel->showAntiAddiction = GetParam().showAntiAddiction;
    GameSettings settings = GameSettings::Current();
    settings.channelName = GetParam().channel;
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

INSTANTIATE_TEST_SUITE_P(ChannelsAndSwitch, HomeAdviceTest,
                         ::testing::Values(AdviceCase{"Android", 1, true}, AdviceCase{"AndroidYingYong", 1, true},
                                           AdviceCase{"desktop", 1, false}, AdviceCase{"Android", 0, false},
                                           AdviceCase{"Android", 2, false}, AdviceCase{"AndroidYingYong", -1, false}));

}  // namespace
