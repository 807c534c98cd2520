// A base colour pressed and dragged onto the palette drops there, beside the tap-then-palette way.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "mixing/board_fixture.h"

namespace parlor {
namespace {

class ColourDragTest : public BoardTest {
 protected:
  // A finger pressed on colour `button`, moved through `through` a few frames each, lifted at the last.
  void DragFrom(int button, const std::vector<eng::Vec2>& through) {
    eng::Vec2 at = CentreOf("ColorMenu/Colour" + std::to_string(button));
    Pointer(at, true);
    for (eng::Vec2 to : through)
      for (int i = 1; i <= 8; ++i) Pointer({at.x + (to.x - at.x) * i / 8, at.y + (to.y - at.y) * i / 8}, true);
    Pointer(through.empty() ? at : through.back(), false);
  }
};

TEST_F(ColourDragTest, AColourDraggedOntoThePaletteDropsThereAndOtherReleasesKeepItPending) {
  ASSERT_TRUE(Open(6));
  struct Step {
    const char* label;
    std::function<void()> act;
    std::vector<int> kept;
    bool pending;
  };
  const Step steps[] = {
      {"colour 1 dragged onto the palette",
       [&] {
         DragFrom(1, {kDropFrom, kDropTo});
       },
       {0},
       false},
      {"colour 2 dragged off its button and lifted above the palette",
       [&] {
         DragFrom(2, {{900, 1400}});
       },
       {0},
       true},
      {"the pending colour then drops with a stroke on the palette",
       [&] { Stroke(kDropFrom, kDropTo); },
       {0, 1},
       false},
      {"colour 3 dragged over the palette and back onto its own button",
       [&] {
         DragFrom(3, {kDropTo, CentreOf("ColorMenu/Colour3")});
       },
       {0, 1},
       true},
      {"colour 1 pressed and let go on its button: the tap way", [&] { DragFrom(1, {}); }, {0, 1}, true},
      {"a drag that begins on the palette takes no colour but drops the pending one",
       [&] { Stroke(kDropFrom, kDropTo); },
       {0, 1, 0},
       false},
      {"colour 2 dragged onto the palette's top part",
       [&] {
         DragFrom(2, {{900, 1100}});
       },
       {1, 0, 1},
       false},
  };
  for (const Step& step : steps) {
    step.act();
    EXPECT_EQ(Inside().Drops(), step.kept) << step.label;
    EXPECT_EQ(board->Phase() != ToningScript::PressPhase::kNone, step.pending) << step.label;
  }
}

TEST_F(ColourDragTest, LetGoBackOnItsOwnButtonTheColourIsTakenOnlyOnce) {
  ASSERT_TRUE(Open(6));
  DragFrom(1, {kDropFrom, kDropTo});
  DragFrom(2, {kDropTo, CentreOf("ColorMenu/Colour2")});
  // A second press at the release would start the count of paint ticks afresh.
  EXPECT_GT(Inside().Ticks(), 0);
  EXPECT_EQ(board->Phase(), ToningScript::PressPhase::kPending);
  Pointer(kDropTo, true);
  Pointer(kDropTo, false);
  EXPECT_EQ(Inside().Drops(), (std::vector<int>{0, 1})) << "the ticks on the way count for the drop";
}

TEST_F(ColourDragTest, TheDraggedColourPaintsItsWayAndTheFirstLevelsHintMovesOn) {
  ASSERT_TRUE(Open(0));
  ASSERT_EQ(Inside().Tutorial().mTutorialState, 1);
  DragFrom(1, {kDropFrom, kDropTo});
  EXPECT_EQ(Inside().Drops(), std::vector<int>{0});
  EXPECT_EQ(Inside().Tutorial().mTutorialState, 0) << "the drop ends the board hint as a tapped colour's does";
  EXPECT_GT(Inside().Ticks(), 0) << "the way over the palette was painted";
}

TEST_F(ColourDragTest, NoColourIsTakenWhileADialogHoldsTheStageOff) {
  ASSERT_TRUE(Open(6));
  stageTakesTouches = false;
  DragFrom(1, {kDropFrom, kDropTo});
  EXPECT_EQ(board->Phase(), ToningScript::PressPhase::kNone);
  EXPECT_TRUE(Inside().Drops().empty());
}

}  // namespace
}  // namespace parlor
