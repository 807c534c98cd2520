// The mixing board played through its screen as a player plays it: taps on its buttons, strokes on
// the palette, and what it shows, counts, sends and hands on.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "mixing/board_fixture.h"
#include "platform/render/render_target_pool.h"
#include "platform/ui/ui_text.h"

namespace parlor {
namespace {

// A missing object or text yields a message with the path instead of a crash, so a failed
// comparison names what was not found.
std::string TextOf(eng::World& world, const std::string& path) {
  eng::GameObject* object = world.Find(std::string(BoardTest::kScreen) + path);
  auto* text = object ? object->GetComponent<eng::UiText>() : nullptr;
  return text ? text->Text() : "(no text at " + path + ")";
}

// Pixels of the board's target that are not white.
int Painted(ToningScript& board) {
  const eng::TexturePtr& target = BoardTestAccess(board).Painter().targetRenderTexture;
  if (!target) return -1;
  int painted = 0;
  const eng::Image& pixels = target->Pixels();
  for (int y = 0; y < pixels.Height(); y += 4)
    for (int x = 0; x < pixels.Width(); x += 4) {
      const eng::Rgba8 p = pixels.At(x, y);
      if (p.r != 255 || p.g != 255 || p.b != 255) ++painted;
    }
  return painted;
}

// Config colours are lists of bytes, so at least three entries are needed here.
eng::Color Display(const std::vector<int>& rgb) { return eng::Color::FromBytes(rgb[0], rgb[1], rgb[2]); }

TEST_F(BoardTest, DropsCountAgainstTheRecipeAndOnlyTheThreeLatestAreKept) {
  struct Case {
    const char* label;
    std::vector<int> recipe;
    std::vector<int> buttons;
    std::vector<std::string> shown;  // the progress text after each drop
    std::vector<int> kept;
  };
  const Case cases[] = {
      {"one of each", {1, 1, 1}, {1, 2, 3}, {"33%", "66%", "100%"}, {0, 1, 2}},
      {"order does not matter", {2, 1, 0}, {2, 1, 1}, {"33%", "66%", "100%"}, {1, 0, 0}},
      {"a colour beyond its count costs a step", {2, 1, 0}, {1, 1, 1}, {"33%", "66%", "33%"}, {0, 0, 0}},
      {"a colour the recipe does not use costs a step", {1, 0, 0}, {3, 1}, {"0%", "0%"}, {2, 0}},
      {"four drops: the oldest goes", {2, 2, 0}, {1, 1, 2, 2}, {"25%", "50%", "75%", "75%"}, {0, 1, 1}},
      {"a recipe of nothing", {0, 0, 0}, {1, 2}, {"0%", "0%"}, {0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ConfigMgr::Ins().levelConfigDatas[6].OriginColorNum = c.recipe;
    ASSERT_TRUE(Open(6));
    for (size_t i = 0; i < c.buttons.size(); ++i) {
      Drop(c.buttons[i]);
      EXPECT_EQ(TextOf(*world, "Progress/Percent"), c.shown[i]) << "after drop " << i + 1;
    }
    EXPECT_EQ(Inside().Drops(), c.kept);
    screen->gameObject()->Destroy();
    Frames(1);
  }
}

TEST_F(BoardTest, APressThatWouldCompleteTheRecipeAimsTheBrushAtTheTargetShade) {
  // Three kept drops can give at most 75 here, yet the press looks ahead over four.
  ConfigMgr::Ins().levelConfigDatas[6].OriginColorNum = {2, 2, 0};
  ASSERT_TRUE(Open(6));
  for (int button : {1, 2, 2}) Drop(button);
  ASSERT_EQ(board->Progress(), 75);
  Tap("ColorMenu/Colour1");
  EXPECT_EQ(Inside().TargetColor(), Display(ConfigMgr::Ins().levelConfigDatas[6].TargetColor));
  EXPECT_EQ(board->Progress(), 75);
}

TEST_F(BoardTest, ReleasesCountAsDropsOnlyOnTheBoardOrInTheLowerThirdAwayFromTheSidesAfterAPress) {
  ASSERT_TRUE(Open(6));
  struct Step {
    const char* label;
    std::function<void()> act;
    std::vector<int> kept;
    bool pending;
  };
  const Step steps[] = {
      {"a stroke before any press", [&] { Stroke(kDropFrom, kDropTo); }, {}, false},
      {"a press", [&] { Tap("ColorMenu/Colour1"); }, {}, true},
      {"released above the board",
       [&] {
         Stroke(kDropFrom, {900, 1400});
       },
       {},
       true},
      {"released within 200 px of the left edge",
       [&] {
         Stroke(kDropFrom, {190, 500});
       },
       {},
       true},
      {"released within 200 px of the right edge",
       [&] {
         Stroke(kDropFrom, {1250, 500});
       },
       {},
       true},
      {"the first drop needs no stroke", [&] { Pointer(kDropTo, true), Pointer(kDropTo, false); }, {0}, false},
      {"a second press", [&] { Tap("ColorMenu/Colour2"); }, {0}, true},
      {"released at once: no stroke since the press",
       [&] { Pointer(kDropTo, true), Pointer(kDropTo, false); },
       {0},
       true},
      {"after a stroke it drops", [&] { Stroke(kDropFrom, kDropTo); }, {0, 1}, false},
      {"a third press", [&] { Tap("ColorMenu/Colour3"); }, {0, 1}, true},
      {"released high on the board, above the screen's lower third, it drops",
       [&] {
         Stroke(kDropFrom, {900, 1100});
       },
       {0, 1, 2},
       false},
  };
  for (const Step& step : steps) {
    step.act();
    EXPECT_EQ(Inside().Drops(), step.kept) << step.label;
    EXPECT_EQ(board->Phase() != ToningScript::PressPhase::kNone, step.pending) << step.label;
  }
}

TEST_F(BoardTest, WhileADialogHoldsTheStageOffTheBoardTakesNoDropAndAStrokeHeldAsItOpensEndsThere) {
  ASSERT_TRUE(Open(6));
  Tap("ColorMenu/Colour1");
  const int paintedBefore = Painted(*board);
  stageTakesTouches = false;
  Stroke(kDropFrom, kDropTo);
  EXPECT_EQ(Inside().Drops(), std::vector<int>{}) << "a stroke under the dialog";
  EXPECT_EQ(Painted(*board), paintedBefore) << "a stroke under the dialog paints nothing";
  EXPECT_EQ(board->Phase(), ToningScript::PressPhase::kPending);
  // Pressed with the gate open, held while a dialog comes and goes, released in the drop area.
  stageTakesTouches = true;
  Pointer(kDropFrom, true, 3);
  stageTakesTouches = false;
  Pointer(kDropTo, true, 3);
  stageTakesTouches = true;
  Pointer(kDropTo, true, 3);
  Pointer(kDropTo, false);
  EXPECT_EQ(Inside().Drops(), std::vector<int>{}) << "a stroke the dialog cut off";
  EXPECT_EQ(board->Phase(), ToningScript::PressPhase::kPending);
  Stroke(kDropFrom, kDropTo);
  EXPECT_EQ(Inside().Drops(), std::vector<int>{0}) << "the pressed colour drops once the dialog is gone";
}

TEST_F(BoardTest, TwoPressesMoveTheMixTwiceAndCountOnlyTheLast) {
  ASSERT_TRUE(Open(6));
  Drop(1);
  const std::vector<DrawColorBean>& table = Inside().ColorTable();
  auto entry = [&table](int x, int y) {
    for (const DrawColorBean& bean : table)
      if (bean.x == x && bean.y == y) return bean.mColor;
    return eng::Color::Clear();
  };
  Tap("ColorMenu/Colour2");
  EXPECT_EQ(Inside().MixColor(), entry(1, 0)) << "colour 2 added to pure colour 1";
  Tap("ColorMenu/Colour3");
  EXPECT_EQ(Inside().MixColor(), entry(2, 3)) << "colour 3 added to the mix 1+2";
  Stroke(kDropFrom, kDropTo);
  EXPECT_EQ(Inside().Drops(), (std::vector<int>{0, 2}));
}

TEST_F(BoardTest, ConfirmNeedsTwoDropsAndOpensTheMenuWithWhatPerfectPlusWouldAdd) {
  ASSERT_TRUE(Open(6));
  Drop(1);
  Tap("ColorMenu/Confirm");
  Seconds(1);
  EXPECT_FALSE(Shown("ConfirmMenu"));
  EXPECT_TRUE(Shown("ColorMenu"));
  Drop(2);
  Tap("ColorMenu/Confirm");
  EXPECT_FALSE(Shown("Pointer"));
  EXPECT_FALSE(stageCamera->Enabled());
  Seconds(1);
  EXPECT_TRUE(Shown("ConfirmMenu"));
  EXPECT_TRUE(Shown("Progress"));
  EXPECT_TRUE(Shown("ConfirmMenu/Advert"));
  EXPECT_FALSE(Shown("ColorMenu"));
  EXPECT_EQ(TextOf(*world, "ConfirmMenu/Advert/Label"), "Perfect+ 34%");
  EXPECT_EQ(Inside().BrushColor(), Inside().TargetColor());
  // Back to mixing: the swatch goes home, the camera stays off.
  Tap("ConfirmMenu/Proceed");
  EXPECT_TRUE(Shown("ColorMenu"));
  EXPECT_TRUE(Shown("Pointer"));
  EXPECT_FALSE(Shown("Ultimate"));
  EXPECT_FALSE(stageCamera->Enabled());
}

TEST_F(BoardTest, TheEventsOfSetUpProceedCommitAndResetComeInOrder) {
  ASSERT_TRUE(Open(6));
  // The screen is destroyed during this test, and a handle can be tested afterwards where the raw
  // pointer could not.
  const eng::Handle<MixColorUI> closing(screen);
  // Reading the events also empties the record, so the list compared further down starts after
  // set-up.
  EXPECT_EQ(Events(), (std::vector<std::string>{R"(step_start|{"level_ID":6,"step1":0})"}));
  Drop(1);
  Drop(2);
  Tap("ColorMenu/Confirm");
  Seconds(1);
  Tap("ConfirmMenu/Proceed");
  Tap("ColorMenu/Reset");
  Drop(1);
  Drop(3);
  Tap("ColorMenu/Confirm");
  Seconds(1);
  // Commit sends its own event and then resets the board, so a second menu_button event follows
  // although Reset was tapped only once.
  Tap("ConfirmMenu/Commit");
  // The score is the float percentage.
  EXPECT_EQ(Events(), (std::vector<std::string>{
                          R"(menu_button2|{"button_ID2":0,"score":66.0})", R"(menu_button|{"button_ID":2})",
                          R"(menu_button2|{"button_ID2":1,"score":66.0})", R"(menu_button|{"button_ID":2})"}));
  ASSERT_EQ(handedOn.size(), 1u);
  const ArgTuple& mix = *handedOn[0];
  ASSERT_EQ(mix.Size(), 3u);
  // Each value is fetched by type, and all three are checked before they are dereferenced below.
  ASSERT_TRUE(mix.Get<eng::Color>(0) && mix.Get<eng::Color>(1) && mix.Get<int>(2));
  // The mix carries the percentage as a whole number, unlike the 66.0 in the events.
  EXPECT_EQ(*mix.Get<int>(2), 66);
  EXPECT_EQ(*mix.Get<eng::Color>(1), Display(ConfigMgr::Ins().levelConfigDatas[6].YinYingColor));
  EXPECT_FALSE(closing) << "the screen closes after the commit";
}

TEST_F(BoardTest, StrokesPaintUnderTheFingerAndAResetShowsAWhiteBoard) {
  ASSERT_TRUE(Open(6));
  Drop(1);
  const eng::Vec2 middle{(kDropFrom.x + kDropTo.x) / 2, (kDropFrom.y + kDropTo.y) / 2};
  const eng::Rgba8 under = PixelAt(middle);
  EXPECT_LT(under.g, 200) << "the stroke shows on the board under the finger";
  const eng::Rgba8 away = PixelAt({middle.x + 200, middle.y - 300});
  EXPECT_EQ(away.g, 255) << "nothing away from the stroke";
  // A stroke over the palette above the board leaves no mark.
  const int before = Painted(*board);
  Stroke({300, 1500}, {1100, 1500});
  EXPECT_EQ(Painted(*board), before);
  Tap("ColorMenu/Reset");
  EXPECT_EQ(Painted(*board), 0);
  EXPECT_EQ(PixelAt(middle).g, 255);
  EXPECT_TRUE(Inside().Drops().empty());
  EXPECT_EQ(board->Progress(), 0);
  // The progress text keeps its last value until the next drop.
  EXPECT_EQ(TextOf(*world, "Progress/Percent"), "33%");
}

TEST_F(BoardTest, TheFirstLevelShowsItsTwoHandsInTurn) {
  struct Step {
    const char* label;
    std::function<void()> act;
    int state;
    bool buttonHand, boardHand;
  };
  ASSERT_TRUE(Open(0));
  // The stage has no hand of its own here: the board's hand sweeps.
  const std::string boardHand = "BoardHand";
  const Step steps[] = {
      {"set-up", [] {}, 1, true, false},
      {"colour 2 keeps the button hint", [&] { Tap("ColorMenu/Colour2"); }, 1, true, false},
      {"colour 1 starts the board hint", [&] { Tap("ColorMenu/Colour1"); }, 2, true, true},
      {"the button hint's last bob runs out", [&] { Seconds(0.9f); }, 2, false, true},
      {"a release above the board keeps it",
       [&] {
         Stroke(kDropFrom, {900, 1400});
       },
       2, false, true},
      {"the first drop ends it", [&] { Stroke(kDropFrom, kDropTo); }, 0, false, true},
      {"its last sweep runs out", [&] { Seconds(1.1f); }, 0, false, false},
  };
  for (const Step& step : steps) {
    step.act();
    EXPECT_EQ(Inside().Tutorial().mTutorialState, step.state) << step.label;
    EXPECT_EQ(Shown("ButtonHand"), step.buttonHand) << step.label;
    EXPECT_EQ(Shown(boardHand), step.boardHand) << step.label;
  }
}

TEST_F(BoardTest, OtherLevelsShowNoHands) {
  ASSERT_TRUE(Open(1));
  Seconds(1);
  EXPECT_EQ(Inside().Tutorial().mTutorialState, 0);
  EXPECT_FALSE(Shown("ButtonHand"));
  EXPECT_FALSE(Shown("BoardHand"));
}

TEST_F(BoardTest, TheHintRewardShowsWhatIsStillNeededAndDropsCountItDown) {
  // Level 4: two drops of colour 1 and one of colour 2.
  ASSERT_TRUE(Open(4));
  Tap("Bubble");
  Message("REWARD_COMPLETE");
  EXPECT_TRUE(Shown("ColorMenu/Colour1/Badge"));
  EXPECT_TRUE(Shown("ColorMenu/Colour2/Badge"));
  EXPECT_FALSE(Shown("ColorMenu/Colour3/Badge"));
  EXPECT_FALSE(Shown("Bubble"));
  EXPECT_EQ(TextOf(*world, "ColorMenu/Colour1/Badge/Count"), "2");
  EXPECT_EQ(TextOf(*world, "ColorMenu/Colour2/Badge/Count"), "1");
  Drop(1);
  EXPECT_EQ(TextOf(*world, "ColorMenu/Colour1/Badge/Count"), "1");
  Drop(1);
  EXPECT_FALSE(Shown("ColorMenu/Colour1/Badge"));
  EXPECT_TRUE(Shown("ColorMenu/Colour2/Badge"));
  // After the reward a reset shows the badges again, with the whole recipe, but none for the colour
  // the recipe does not use.
  Tap("ColorMenu/Reset");
  EXPECT_TRUE(Shown("ColorMenu/Colour1/Badge"));
  EXPECT_TRUE(Shown("ColorMenu/Colour2/Badge"));
  EXPECT_FALSE(Shown("ColorMenu/Colour3/Badge"));
  EXPECT_EQ(TextOf(*world, "ColorMenu/Colour1/Badge/Count"), "2");
  EXPECT_EQ(TextOf(*world, "ColorMenu/Colour2/Badge/Count"), "1");
  const std::vector<std::string> events = Events();
  EXPECT_EQ(std::vector<std::string>(events.begin() + 1, events.begin() + 3),
            (std::vector<std::string>{R"(ad_triger2|{"level_ID":4,"reward_ID":0,"step2":-1})",
                                      R"(ad_show2|{"level_ID":4,"reward_ID":0,"step2":-1})"}));
}

TEST_F(BoardTest, PerfectPlusRaisesTheMatchTo100AndABrokenOffAdChangesNothing) {
  ASSERT_TRUE(Open(6));
  Drop(1);
  Drop(2);
  Tap("ColorMenu/Confirm");
  Seconds(1);
  Tap("ConfirmMenu/Advert");
  // The ad ends without a reward, so the match stays at 66% and the offer must remain for a second
  // try.
  Message("REWARD_CLOSE");
  EXPECT_EQ(TextOf(*world, "Progress/Percent"), "66%");
  EXPECT_TRUE(Shown("ConfirmMenu/Advert"));
  Tap("ConfirmMenu/Advert");
  Message("REWARD_COMPLETE");
  EXPECT_EQ(TextOf(*world, "Progress/Percent"), "100%");
  EXPECT_FALSE(Shown("ConfirmMenu/Advert"));
  // The label keeps its old text behind the hidden button; the raised match is not worked into it.
  EXPECT_EQ(TextOf(*world, "ConfirmMenu/Advert/Label"), "Perfect+ 34%");
  Tap("ConfirmMenu/Commit");
  ASSERT_EQ(handedOn.size(), 1u);
  // The raised value is what gets handed on, not the 66 earned by the drops.
  EXPECT_EQ(*handedOn[0]->Get<int>(2), 100);
}

TEST_F(BoardTest, AHintEarnedAfterSomeDropsShowsOnlyTheColoursStillShortWithWhatTheyStillNeed) {
  // Level 4: two drops of colour 1 and one of colour 2; colour 2 is done before the hint.
  ASSERT_TRUE(Open(4));
  Drop(2);
  Drop(1);
  Tap("Bubble");
  Message("REWARD_COMPLETE");
  EXPECT_TRUE(Shown("ColorMenu/Colour1/Badge"));
  EXPECT_EQ(TextOf(*world, "ColorMenu/Colour1/Badge/Count"), "1");
  EXPECT_FALSE(Shown("ColorMenu/Colour2/Badge"));
  EXPECT_FALSE(Shown("ColorMenu/Colour3/Badge"));
}

TEST_F(BoardTest, PerfectPlusStaysThroughGoingBackAndAnotherDrop) {
  ASSERT_TRUE(Open(6));
  Drop(1);
  Drop(2);
  Tap("ColorMenu/Confirm");
  Seconds(1);
  Tap("ConfirmMenu/Advert");
  Message("REWARD_COMPLETE");
  Tap("ConfirmMenu/Proceed");
  // A drop beyond the recipe's count of colour 1 would leave the drops alone at 66.
  Drop(1);
  EXPECT_EQ(TextOf(*world, "Progress/Percent"), "100%");
  Tap("ColorMenu/Confirm");
  Seconds(1);
  EXPECT_FALSE(Shown("ConfirmMenu/Advert"));
  Tap("ConfirmMenu/Commit");
  ASSERT_EQ(handedOn.size(), 1u);
  EXPECT_EQ(*handedOn[0]->Get<int>(2), 100);
}

TEST_F(BoardTest, WithoutRewardsThereIsNoBubbleNoPerfectPlusAndNoBadges) {
  // Set before the screen opens, because the bubble is already checked right after set-up.
  ConfigMgr::Ins().configModel->showReward = 0;
  ASSERT_TRUE(Open(6));
  EXPECT_FALSE(Shown("Bubble"));
  Drop(1);
  Drop(2);
  Tap("ColorMenu/Confirm");
  Seconds(1);
  EXPECT_FALSE(Shown("ConfirmMenu/Advert"));
  Tap("ConfirmMenu/Proceed");
  Tap("ColorMenu/Reset");
  for (int i = 1; i <= 3; ++i) EXPECT_FALSE(Shown("ColorMenu/Colour" + std::to_string(i) + "/Badge")) << i;
}

TEST_F(BoardTest, ABoardClosedByItsOwnCommitFinishesTheFrameAndGivesItsTargetBack) {
  // Taken before the board borrows its target, so the same number at the end means the target was
  // returned.
  const size_t inUse = eng::RenderTargetPool::InUseCount();
  ASSERT_TRUE(Open(6));
  // Replaces the fixture's hand-off with one that closes the screen from inside the commit, so the
  // board is destroyed while its own call is still running.
  screen->handOff = [this](ArgTuplePtr mix) {
    handedOn.push_back(mix);
    screen->OnClose();
  };
  eng::Handle<ToningScript> alive(board);
  Drop(1);
  Drop(2);
  Tap("ColorMenu/Confirm");
  Seconds(1);
  Tap("ConfirmMenu/Commit");
  EXPECT_FALSE(alive);
  EXPECT_EQ(handedOn.size(), 1u);
  EXPECT_EQ(eng::RenderTargetPool::InUseCount(), inUse);
  // The commit's reset still ran in that frame.
  const std::vector<std::string> events = Events();
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ(events.back(), R"(menu_button|{"button_ID":2})");
  // Further frames would bring out anything that still refers to the closed board.
  Frames(5);
}

TEST_F(BoardTest, TheNextLevelsBoardShowsItsStrokesThoughConfirmLeftTheSquaresCameraOff) {
  ASSERT_TRUE(Open(6));
  Drop(1);
  Drop(2);
  Tap("ColorMenu/Confirm");
  Seconds(1);
  screen->handOff = [this](ArgTuplePtr) { screen->OnClose(); };
  Tap("ConfirmMenu/Commit");
  Frames(1);
  ASSERT_FALSE(stageCamera->Enabled());
  ASSERT_TRUE(Open(7));
  Drop(1);
  const eng::Vec2 middle{(kDropFrom.x + kDropTo.x) / 2, (kDropFrom.y + kDropTo.y) / 2};
  EXPECT_LT(PixelAt(middle).g, 200);
  EXPECT_FALSE(stageCamera->Enabled());
}

TEST_F(BoardTest, ALevelWhoseColourFileCannotBeReadSaysSoOnScreen) {
  ConfigMgr::Ins().levelConfigDatas[6].ColorName = "NoSuchTable";
  // The screen is opened by hand because Open() waits for a finished board, which never comes
  // here.
  screen = eng::Prefab::Instantiate(MixColorUI::kPrefab, canvas)->GetComponent<MixColorUI>();
  ASSERT_NE(screen, nullptr);
  screen->OnInit();
  screen->OnOpen(MakeArgs(6));
  ASSERT_TRUE(RunUntil([this] { return !screen->Reason().empty(); }));
  // The reason names the file, which is the level's ColorName with .csv added.
  EXPECT_NE(screen->Reason().find("NoSuchTable.csv"), std::string::npos) << screen->Reason();
  EXPECT_TRUE(Shown("Reason"));
  EXPECT_FALSE(screen->mToningScript->IsSetUp());
}

}  // namespace
}  // namespace parlor
