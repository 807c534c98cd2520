#include <gtest/gtest.h>

#include <vector>

#include "kit/object_pool.h"
#include "kit/util.h"
#include "platform/input/input.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"
#include "play/level_run.h"
#include "play/progress.h"
#include "screens/view_chat.h"
#include "screens/view_links.h"
#include "screens_fixture.h"

using namespace parlor;

namespace {

constexpr double kFrame = 1.0 / 60;

// A 0.8 or 1.2 s pause as the chat counts it: a whole number of frames, at most one frame late.
bool ChatPause(double seconds) {
  for (double pause : {0.8, 1.2})
    if (seconds >= pause - 1e-6 && seconds <= pause + kFrame + 1e-6) return true;
  return false;
}

TEST_F(ScreensTest, ChatBubblesComeAtTheirCadenceAndTheStartButtonAfterThem) {
  ConfigMgr::Ins().allTaskData->careDescribeData = {{"<M>Hello!", "<X>not a bubble", "<S>Welcome.", "ab", "<C>"}};
  TaskUI* chat = ui->OnOpen<TaskUI>();
  ASSERT_NE(chat, nullptr);
  ASSERT_EQ(chat->allChatView.size(), 3u) << "other markers and short lines make no bubble";
  EXPECT_NE(chat->allChatView[0]->GetComponent<ViewChat>(), nullptr);
  EXPECT_TRUE(chat->allChatView[0]->GetComponent<ViewChat>()->IsUserView());
  EXPECT_FALSE(chat->allChatView[1]->GetComponent<ViewChat>()->IsUserView());
  ASSERT_NE(chat->allChatView[2]->GetComponent<ViewChatPhoto>(), nullptr);

  std::vector<double> shownAt;
  double buttonAt = -1, doneAt = -1;
  const double opened = eng::Time::Now();
  for (int frame = 0; frame < 60 * 8 && doneAt < 0; ++frame) {
    world->Tick(kDt);
    const double t = eng::Time::Now() - opened;
    for (size_t i = shownAt.size(); i < chat->allChatView.size() && chat->allChatView[i]->ActiveSelf(); ++i)
      shownAt.push_back(t);
    if (buttonAt < 0 && chat->btnStartTask->LocalScale().x > 0) buttonAt = t;
    if (chat->ChatDone()) doneAt = t;
  }
  ASSERT_EQ(shownAt.size(), 3u);
  EXPECT_TRUE(ChatPause(shownAt[0] - kFrame)) << "first bubble one frame plus a pause after opening: " << shownAt[0];
  EXPECT_TRUE(ChatPause(shownAt[1] - shownAt[0])) << shownAt[1] - shownAt[0];
  EXPECT_TRUE(ChatPause(shownAt[2] - shownAt[1])) << shownAt[2] - shownAt[1];
  EXPECT_NEAR(buttonAt - shownAt[2], 1.0, 2 * kFrame) << "the start button grows 1 s after the last bubble";
  EXPECT_NEAR(doneAt - buttonAt, 0.5, 2 * kFrame);

  const eng::Color photo = chat->allChatView[2]->Find("MaskPhoto/Swatch")->GetComponent<eng::UiImage>()->GetColor();
  EXPECT_NEAR(photo.r, 245 / 255.f, 1e-4);
  EXPECT_NEAR(photo.g, 171 / 255.f, 1e-4);
  EXPECT_NEAR(photo.b, 133 / 255.f, 1e-4);

  // The next level's chat is a fresh one: nothing of this one is left.
  std::vector<eng::Handle<eng::GameObject>> old = chat->allChatView;
  ui->OnClose<TaskUI>();
  Frames(40);
  EXPECT_FALSE(Open<TaskUI>());
  ui->OnOpen<TaskUI>();
  Frames(1);
  for (const auto& bubble : old) EXPECT_FALSE(bubble) << "a bubble of the last chat survived";
  EXPECT_EQ(chat->allChatView.size(), 3u);
}

TEST_F(ScreensTest, ALongChatScrollsSoTheNewestBubbleStaysInView) {
  std::vector<std::string> lines;
  for (int i = 0; i < 9; ++i)
    lines.push_back(i % 2 ? "<S>A salon line that is long enough to take two lines" : "<M>A customer line");
  ConfigMgr::Ins().allTaskData->careDescribeData = {lines};
  TaskUI* chat = ui->OnOpen<TaskUI>();
  ASSERT_NE(RunUntil([chat] { return chat->ChatDone(); }, 15), -1);
  auto* container = chat->chatViewParent->GetComponent<eng::RectTransform>();
  auto* visible = chat->bodyRectTrans->GetComponent<eng::RectTransform>();
  ASSERT_GT(container->Size().y, visible->Size().y);
  const float bottom = container->Size().y - visible->Size().y;
  EXPECT_NEAR(container->AnchoredPosition().y, bottom, 1.0);

  // The mouse wheel scrolls back through it and down again, no further than either end.
  auto roll = [&](float notches) {
    eng::Input::QueueWheel(notches);
    Frames(1);
    return container->AnchoredPosition().y;
  };
  EXPECT_NEAR(roll(1), bottom - eng::Input::kWheelNotchPixels, 1.0) << "rolled away, the earlier bubbles come down";
  EXPECT_NEAR(roll(100), 0, 1.0);
  EXPECT_NEAR(roll(-0.5f), eng::Input::kWheelNotchPixels / 2, 1.0);
  EXPECT_NEAR(roll(-100), bottom, 1.0);
}

TEST_F(ScreensTest, UnlockRecordsTheScoreSlidesHerInAndHandsOverToTheMainScreenAfterTwoAndAHalfSeconds) {
  LevelRun::Main().CommitMix({eng::Color{1, 0.5f, 0.4f, 1}, eng::Color{0.6f, 0.3f, 0.2f, 1}, 66});
  ui->OnOpen<UnlockUI>();
  EXPECT_EQ(LevelRun::Main().Score(), 66);
  eng::GameObject* base = stage->curLevelBase.Get();
  ASSERT_NE(base, nullptr);
  Frames(20);
  EXPECT_GT(base->LocalPosition().x, 10) << "she waits off stage for 0.5 s";
  Frames(60 * 1.1 - 20);
  EXPECT_NEAR(base->LocalPosition().x, 0, 1e-3) << "she slid home by 1 s";
  Frames(60 * 1.3);
  EXPECT_TRUE(Open<UnlockUI>()) << "the 2 s from the start of her slide are not over at 2.4 s";
  EXPECT_FALSE(Open<MainUI>());
  const double mainAt = 2.4 + RunUntil([this] { return Open<MainUI>(); }, 5);
  EXPECT_NEAR(mainAt, 2.5, 2 * kFrame) << "0.5 s off stage, then 2 s in which she slides home over 0.5 s";
  EXPECT_FALSE(Open<UnlockUI>());
  EXPECT_NE(world->Find("Stage/ToolParent/YanYing"), nullptr)
      << "the level's painting tool starts as the unlock closes";
}

TEST_F(ScreensTest, LoadingLastsFourToFourAndAHalfSecondsThenTheNextChatOpens) {
  for (std::uint32_t seed : {1u, 7u, 42u, 1234u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Util::SeedRandom(seed);
    ui->OnOpen<LoadingUI>();
    const double took = RunUntil([this] { return Open<TaskUI>(); }, 6);
    EXPECT_GE(took, 4.0 - 1e-6);
    // Each of the three steps may end a frame after its time.
    EXPECT_LE(took, 4.5 + 3 * kFrame);
    EXPECT_FALSE(Open<LoadingUI>());
    ui->OnClose<TaskUI>();
    Frames(40);
  }
}

struct CountUp {
  int rate;
  std::vector<std::string> texts;
};

class FinishCountTest : public ScreensTest, public ::testing::WithParamInterface<CountUp> {};

TEST_P(FinishCountTest, TheMatchRateCountsUpAfterThePanelArrivesAndHoldsAtTheRate) {
  const CountUp& c = GetParam();
  LevelRun::Main().SetScore(c.rate);
  const int before = Progress::Main().CurLevelIndex();
  RoleFinishUI* finish = ui->OnOpen<RoleFinishUI>();
  ASSERT_NE(finish, nullptr);
  // Below 60 % the level is counted when the player leaves by Next or Home, so Try again can replay it.
  const int counted = c.rate >= 60 ? 1 : 0;
  EXPECT_EQ(Progress::Main().CurLevelIndex(), before + counted) << "the made levels follow a one-level table";
  EXPECT_EQ(Progress::Main().TotalCompleteLevelNum(), counted);
  eng::UiText* rate = finish->viewMatchRate->Find("Art/Rate")->GetComponent<eng::UiText>();
  std::vector<std::string> seen;
  double firstChange = -1;
  const double opened = eng::Time::Now();
  for (int frame = 0; frame < 60 * 3; ++frame) {
    world->Tick(kDt);
    if (seen.empty() || seen.back() != rate->Text()) {
      if (!seen.empty() && firstChange < 0) firstChange = eng::Time::Now() - opened;
      seen.push_back(rate->Text());
    }
  }
  EXPECT_EQ(seen, c.texts);
  if (c.texts.size() > 1) {
    EXPECT_GE(firstChange, RoleFinishUI::AnimDuration - 1e-6) << "counting waits for the panel";
  }
}

INSTANTIATE_TEST_SUITE_P(Rates, FinishCountTest,
                         ::testing::Values(CountUp{66,
                                                   {"0%", "4%", "8%", "13%", "17%", "22%", "26%", "30%", "35%", "39%",
                                                    "44%", "48%", "52%", "57%", "61%", "66%"}},
                                           CountUp{100,
                                                   {"0%", "6%", "13%", "20%", "26%", "33%", "40%", "46%", "53%", "60%",
                                                    "66%", "73%", "80%", "86%", "93%", "100%"}},
                                           CountUp{0, {"0%"}}));

TEST_F(ScreensTest, TwoTipsRiseApartAndGoBackToThePoolAfterThreeAndAHalfSeconds) {
  ui->OnOpen<TipsMgrUI>();
  TipsMgrUI* tips = TipsMgrUI::Ins.Get();
  ASSERT_NE(tips, nullptr);
  const std::string key = TipsMgrUI::kPoolKey;
  Util::ShowTips("one");
  Frames(6);
  tips->ShowTip("two");
  ASSERT_EQ(ObjectPool::Ins().CountOf(key), 2u);
  auto active = [&] {
    int n = 0;
    for (size_t i = 0; i < tips->gameObject()->ChildCount(); ++i) n += tips->gameObject()->Child(i)->ActiveSelf();
    return n;
  };
  // 3.45 s after the first tip: both are still fading out.
  Frames(207 - 6);
  EXPECT_EQ(active(), 2);
  Frames(6);
  EXPECT_EQ(active(), 1) << "the first tip went back to the pool at 3.5 s, the second has a little left";
  Frames(6);
  EXPECT_EQ(active(), 0);
  tips->ShowTip("three");
  tips->ShowTip("four");
  EXPECT_EQ(ObjectPool::Ins().CountOf(key), 2u) << "the two free tips are reused";
  EXPECT_EQ(active(), 2);
}

}  // namespace
