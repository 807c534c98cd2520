// Taps that land while a screen's panel is still sliding into place, and what the finish screen does
// to her blinking.
#include <gtest/gtest.h>

#include <functional>

#include "platform/ui/button.h"
#include "play/level_run.h"
#include "screens/view_links.h"
#include "screens_fixture.h"
#include "stage/wink_mgr.h"

using namespace parlor;

namespace {

class PanelTapsTest : public ScreensTest {
 protected:
  void TearDown() override {
    WinkMgr::Ins().StopWink();
    ScreensTest::TearDown();
  }
  static void Press(const ScreenParts::Ref& button) { ScreenParts::Button(button)->OnClickEvent().Invoke(); }
  void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60 + 0.5f)); }
};

TEST_F(PanelTapsTest, AButtonOfAPanelSlidingInTakesNoTapUntilThePanelHasArrived) {
  struct Case {
    const char* label;
    std::function<ScreenParts::Ref()> open;  // opens the screen, gives the button
    std::function<bool()> pressed;           // whether the button's press took effect
  };
  const Case cases[] = {
      {"the finish panel's Next", [this] { return ui->OnOpen<RoleFinishUI>()->btnNext; },
       [this] { return Open<LoadingUI>(); }},
      {"the main screen's settings as it flies in", [this] { return ui->OnOpen<MainUI>(MakeArgs(true))->btnSetting; },
       [this] { return Open<SettingUI>(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Frames(2);
    const ScreenParts::Ref button = c.open();
    // A second tap 0.05 to 0.1 s after the one that opened the screen.
    Seconds(0.07f);
    Press(button);
    Frames(1);
    EXPECT_FALSE(c.pressed()) << "pressed while sliding in";
    Seconds(0.5f);
    Press(button);
    Frames(1);
    EXPECT_TRUE(c.pressed()) << "pressed once arrived";
  }
}

TEST_F(PanelTapsTest, TheFinishScreenStopsHerBlinkingWithHerEyesOpen) {
  // This character has no closed-eye lash layer of her own; one is lent so that she blinks.
  stage->globalLayer.sbijmRight = stage->globalLayer.LoadSpriteFromName("xiajiemao_0_Right");
  WinkMgr::Ins().StartWink();
  ASSERT_TRUE(WinkMgr::Ins().Winking());
  Frames(3);
  ui->OnOpen<RoleFinishUI>();
  Frames(1);
  EXPECT_FALSE(WinkMgr::Ins().Winking());
  EXPECT_FALSE(stage->globalLayer.biyanRight->gameObject()->ActiveSelf()) << "her eyes are open";
  Seconds(4);
  EXPECT_FALSE(stage->globalLayer.biyanRight->gameObject()->ActiveSelf()) << "and stay open";
}

}  // namespace
