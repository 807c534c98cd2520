// Taps that hurry what a screen makes the player wait for: the chat, her slide in, the loading bar.
#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "platform/scene/game_time.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"
#include "play/level_run.h"
#include "screens_fixture.h"

using namespace parlor;

namespace {

class HurryTapsTest : public ScreensTest {
 protected:
  void Tap(eng::Vec2 at) {
    eng::Input::QueuePointer(at, true);
    Frames(1);
    eng::Input::QueuePointer(at, false);
    Frames(1);
  }
  void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60 + 0.5f)); }
  static eng::Vec2 Centre(const ScreenParts::Ref& part) {
    const eng::Rect r = part->GetComponent<eng::RectTransform>()->CanvasRect();
    return {r.x + r.w / 2, r.y + r.h / 2};
  }
};

TEST_F(HurryTapsTest, TappingThroughASixLineChatReachesTheStartButtonAndTheRevealingTapDoesNotPressIt) {
  eng::UiSystem controls(*world);
  ConfigMgr::Ins().allTaskData->careDescribeData = {
      {"<M>Hello!", "<S>Welcome.", "<M>A shade for my lips?", "<S>Of course.", "<C>", "<M>This one, please."}};
  TaskUI* chat = ui->OnOpen<TaskUI>();
  ASSERT_NE(chat, nullptr);
  ASSERT_EQ(chat->allChatView.size(), 6u);
  // The chat's panel has slid in; every tap lands where the start button will be.
  Seconds(0.5f);
  const eng::Vec2 button = [&] {
    ScreenParts::SetScale(chat->btnStartTask, 1);
    const eng::Vec2 at = Centre(chat->btnStartTask);
    ScreenParts::SetScale(chat->btnStartTask, 0);
    return at;
  }();
  int presses = 0;
  ScreenParts::Button(chat->btnStartTask)->OnClickEvent().AddListener([&presses] { ++presses; });
  const double opened = eng::Time::Now() - 0.5;
  for (size_t line = 0; line < 6; ++line) {
    Tap(button);
    Seconds(0.2f);
    EXPECT_TRUE(chat->allChatView[line]->ActiveSelf()) << "line " << line << " shows at the tap";
    if (line + 1 < 6) {
      EXPECT_FALSE(chat->allChatView[line + 1]->ActiveSelf());
    }
  }
  EXPECT_FALSE(chat->ChatDone());
  Tap(button);
  EXPECT_TRUE(chat->ChatDone()) << "after the last line, a tap brings the start button at once";
  EXPECT_LE(eng::Time::Now() - opened, 2.5);
  Frames(2);
  EXPECT_EQ(presses, 0) << "the tap that brought the start button did not press it";
  Tap(button);
  Frames(2);
  EXPECT_EQ(presses, 1) << "the next tap presses it";
}

TEST_F(HurryTapsTest, ATapHurriesHerSlideInAndTheLoadingBetweenLevels) {
  eng::UiSystem controls(*world);
  LevelRun::Main().CommitMix({eng::Color{1, 0.5f, 0.4f, 1}, eng::Color{0.6f, 0.3f, 0.2f, 1}, 66});
  ui->OnOpen<UnlockUI>();
  Frames(2);
  Tap({540, 1200});
  const double mainAt = RunUntil([this] { return Open<MainUI>(); }, 3);
  EXPECT_GE(mainAt, 0);
  EXPECT_LT(mainAt, 0.5) << "she slides in quickly and the main screen follows her arrival";
  EXPECT_NEAR(stage->curLevelBase->LocalPosition().x, 0, 0.5) << "she is home, not on her way";
  ui->OnClose<MainUI>();
  Frames(60);

  ui->OnOpen<LoadingUI>();
  Frames(2);
  Tap({540, 1200});
  const double chatAt = RunUntil([this] { return Open<TaskUI>(); }, 6);
  EXPECT_GE(chatAt, 0);
  EXPECT_LT(chatAt, 0.5) << "the next level is ready: the loading is tapped through";
}

}  // namespace
