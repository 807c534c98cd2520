// The mixing board's rules on plain data: drops counted against a recipe, the hint numbers, which
// releases count as drops, the brush's next colour from the colour table, and the brush's easing.
#include "play/mix_rules.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace parlor {
namespace {

TEST(MixRulesTest, DropsCountAgainstTheRecipeAndNinetyNineShowsAsAHundred) {
  struct Case {
    const char* label;
    std::vector<int> recipe, drops;
    float progress;
    std::array<int, 3> counted;
  };
  const Case cases[] = {
      {"one of each, step 33", {1, 1, 1}, {0, 1, 2}, 100, {1, 1, 1}},
      {"two of three", {1, 1, 1}, {0, 1}, 66, {1, 1, 0}},
      {"order does not matter", {2, 1, 0}, {1, 0, 0}, 100, {2, 1, 0}},
      {"a colour beyond its count takes a step away", {2, 1, 0}, {0, 0, 0}, 33, {3, 0, 0}},
      {"a colour the recipe does not use takes a step away", {1, 0, 0}, {2, 0}, 0, {1, 0, 1}},
      {"a four-drop recipe: three drops reach 75", {2, 2, 0}, {0, 1, 1}, 75, {1, 2, 0}},
      {"a recipe of nothing adds nothing", {0, 0, 0}, {0, 1}, 0, {1, 1, 0}},
      {"indices outside 0..2 count as nothing", {1, 1, 1}, {-1, 3, 0}, 33, {1, 0, 0}},
      {"a short recipe uses none of the missing colour", {1}, {0, 2}, 0, {1, 0, 1}},
      {"no drops", {1, 1, 1}, {}, 0, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    const MixRules::Progress got = MixRules::Of(c.recipe, c.drops);
    EXPECT_EQ(got.progress, c.progress) << c.label;
    EXPECT_EQ(got.counted, c.counted) << c.label;
  }
  EXPECT_EQ(MixRules::Step({1, 1, 1}), 33);
  EXPECT_EQ(MixRules::Step({2, 2, 0}), 25);
  EXPECT_EQ(MixRules::Step({0, 0, 0}), 0);
  EXPECT_EQ(MixRules::Step({-2, 1, 0}), 0) << "counts that add up to less than nothing";
}

// The match follows the mix the board shows: the recipe's drops keep their numbers, and each kept
// drop the recipe has no room for costs one step, so a mix that is not the target never reads 100.
TEST(MixRulesTest, ADropOffTheRecipeCostsAStepSoOnlyTheTargetMixScoresAHundred) {
  struct Case {
    const char* label;
    std::vector<int> recipe, drops;
    float progress;
  };
  const Case cases[] = {
      // Coral and peach, one of each (the first level).
      {"coral", {1, 1, 0}, {0}, 50},
      {"coral, peach", {1, 1, 0}, {0, 1}, 100},
      {"peach, coral", {1, 1, 0}, {1, 0}, 100},
      {"coral, peach, brown: darker than the target", {1, 1, 0}, {0, 1, 2}, 50},
      {"brown first, then coral and peach", {1, 1, 0}, {2, 0, 1}, 50},
      {"coral, peach, coral: one coral too many", {1, 1, 0}, {0, 1, 0}, 50},
      {"brown alone", {1, 1, 0}, {2}, 0},
      {"brown, brown, coral: never below nothing", {1, 1, 0}, {2, 2, 0}, 0},
      {"coral, coral", {1, 1, 0}, {0, 0}, 0},
      // One of each of three.
      {"one", {1, 1, 1}, {2}, 33},
      {"two", {1, 1, 1}, {2, 0}, 66},
      {"all three", {1, 1, 1}, {2, 0, 1}, 100},
      {"two and a repeat", {1, 1, 1}, {0, 1, 1}, 33},
      // Two of the first and one of the second.
      {"two and one, any order", {2, 1, 0}, {0, 1, 0}, 100},
      {"one of each of the two", {2, 1, 0}, {0, 1}, 66},
      {"two and the unused third", {2, 1, 0}, {0, 0, 2}, 33},
      {"one too many of the second", {2, 1, 0}, {0, 1, 1}, 33},
  };
  for (const Case& c : cases) EXPECT_EQ(MixRules::Of(c.recipe, c.drops).progress, c.progress) << c.label;
}

TEST(MixRulesTest, TheScoreEarnsOneToThreeStarsAndBelowSixtyOffersAnotherTry) {
  struct Case {
    float score;
    int stars;
    bool retry;
  };
  const Case cases[] = {{100, 3, false}, {90, 3, false}, {89.9f, 2, false}, {66, 2, false}, {60, 2, false},
                        {59, 1, true},   {50, 1, true},  {33, 1, true},     {0, 1, true}};
  for (const Case& c : cases) {
    EXPECT_EQ(MixRules::Stars(c.score), c.stars) << c.score;
    EXPECT_EQ(MixRules::OffersRetry(c.score), c.retry) << c.score;
  }
}

TEST(MixRulesTest, APressLooksAheadOverFourDropsAndOnlyAnUncompletedRecipeIsCompleted) {
  struct Case {
    const char* label;
    std::vector<int> recipe, drops;
    int pressed;
    float progress, lookAhead;
    bool completes;
  };
  const Case cases[] = {
      {"the third of three", {1, 1, 1}, {0, 1}, 2, 66, 100, true},
      {"a colour already counted takes a step away", {1, 1, 1}, {0, 1}, 0, 66, 33, false},
      {"three kept drops, the fourth completes", {2, 2, 0}, {0, 1, 1}, 0, 75, 100, true},
      {"already complete (Perfect+)", {1, 1, 1}, {0, 1}, 2, 100, 100, false},
      {"the first press of a one-drop recipe", {1, 0, 0}, {}, 0, 0, 100, true},
      {"after a drop off the recipe nothing completes", {1, 1, 0}, {0, 2}, 1, 0, 50, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MixRules::LookAhead(c.recipe, c.drops, c.pressed), c.lookAhead) << c.label;
    EXPECT_EQ(MixRules::WouldComplete(c.recipe, c.drops, c.pressed, c.progress), c.completes) << c.label;
  }
}

TEST(MixRulesTest, TheHintNumbersAreTheDropsStillNeeded) {
  struct Case {
    std::vector<int> recipe;
    std::array<int, 3> counted, remaining;
  };
  const Case cases[] = {
      {{2, 1, 0}, {0, 0, 0}, {2, 1, 0}},
      {{2, 1, 0}, {1, 0, 0}, {1, 1, 0}},
      {{2, 1, 0}, {3, 1, 1}, {-1, 0, -1}},
      {{1}, {0, 0, 0}, {1, 0, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(MixRules::Remaining(c.recipe, c.counted), c.remaining);
}

TEST(MixRulesTest, AReleaseIsADropOnlyInTheLowerThirdAwayFromTheSidesAndAfterATickButForTheFirst) {
  using R = MixRules::Release;
  constexpr int kW = 1440, kH = 2560;  // a third is 853
  struct Case {
    const char* label;
    bool pending;
    eng::Vec2 at;
    std::vector<int> drops;
    float ticks;
    R expected;
  };
  const Case cases[] = {
      {"no press pending", false, {700, 500}, {}, 5, R::kNoDrop},
      {"the first drop needs no tick", true, {700, 500}, {}, 0, R::kDrop},
      {"a later drop needs a tick", true, {700, 500}, {0}, 0, R::kTooEarly},
      {"and counts after one", true, {700, 500}, {0}, 1, R::kDrop},
      {"at the third's line", true, {700, 853}, {}, 5, R::kNoDrop},
      {"just below it", true, {700, 852.9f}, {}, 5, R::kDrop},
      {"within 200 px of the left", true, {200, 500}, {}, 5, R::kNoDrop},
      {"just clear of the left", true, {200.5f, 500}, {}, 5, R::kDrop},
      {"within 200 px of the right", true, {1240, 500}, {}, 5, R::kNoDrop},
      {"just clear of the right", true, {1239.5f, 500}, {}, 5, R::kDrop},
      {"too early outside the area is no drop", true, {700, 2000}, {0}, 0, R::kNoDrop},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MixRules::JudgeRelease(c.pending, c.at, kW, kH, c.drops, c.ticks), c.expected) << c.label;
  // A height of 2000 has a whole-number third of 666.
  EXPECT_TRUE(MixRules::InDropArea({700, 665.9f}, kW, 2000));
  EXPECT_FALSE(MixRules::InDropArea({700, 666.2f}, kW, 2000));
}

TEST(MixRulesTest, TheWholeBoardTakesDropsAboveTheLowerThirdToo) {
  constexpr int kW = 1440, kH = 2560;
  const eng::Rect board{233, 198, 973, 973};  // up to y 1171
  struct Case {
    const char* label;
    eng::Vec2 at;
    bool expected;
  };
  const Case cases[] = {
      {"high on the board", {700, 1100}, true},
      {"at the board's top edge", {700, 1171}, true},
      {"just above the board", {700, 1172}, false},
      {"low, beside the board but clear of the side", {215, 500}, true},
      {"low, within 200 px of the left", {150, 500}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MixRules::InDropArea(c.at, kW, kH, board), c.expected) << c.label;
    EXPECT_EQ(MixRules::JudgeRelease(true, c.at, kW, kH, {}, 0, board) == MixRules::Release::kDrop, c.expected)
        << c.label;
  }
}

TEST(MixRulesTest, AShownHintHoldsBadgesOnlyForColoursStillShortOfTheirCount) {
  struct Case {
    std::vector<int> recipe;
    std::vector<int> drops;
    std::array<bool, 3> shown;
  };
  const Case cases[] = {
      {{2, 1, 0}, {}, {true, true, false}},
      {{2, 1, 0}, {1}, {true, false, false}},
      {{2, 1, 0}, {0, 1, 0}, {false, false, false}},
      {{1, 1, 1}, {2, 2, 0}, {false, true, false}},
  };
  for (const Case& c : cases) EXPECT_EQ(MixRules::HintBadges(c.recipe, c.drops), c.shown);
}

TEST(MixRulesTest, TheBoardKeepsTheThreeLatestDrops) {
  std::vector<int> drops;
  const std::vector<std::vector<int>> after = {{0}, {0, 1}, {0, 1, 1}, {1, 1, 2}, {1, 2, 0}};
  const int dropped[] = {0, 1, 1, 2, 0};
  for (size_t i = 0; i < after.size(); ++i) {
    MixRules::KeepDrop(drops, dropped[i]);
    EXPECT_EQ(drops, after[i]) << "after drop " << i + 1;
  }
}

// Table colours: row x (the colour added), column y (the colour added to).
eng::Color C(float v) { return {v, v, v, 1}; }

TEST(MixRulesTest, ThePaletteComesFromSixEntriesOfTheTableTheLaterWinning) {
  const std::vector<DrawColorBean> table = {
      {0, 0, C(10)}, {1, 1, C(11)}, {2, 2, C(12)}, {0, 1, C(20)}, {0, 2, C(21)},
      {1, 2, C(22)}, {1, 0, C(90)}, {2, 0, C(91)}, {1, 1, C(13)}, {3, 3, C(99)},
  };
  const MixRules::Palette palette = MixRules::PaletteOf(table);
  EXPECT_EQ(palette.base, (std::array<eng::Color, 3>{C(10), C(13), C(12)}));
  EXPECT_EQ(palette.mixes, (std::array<eng::Color, 3>{C(20), C(21), C(22)}));
  const MixRules::Palette empty = MixRules::PaletteOf({{0, 0, C(10)}});
  EXPECT_EQ(empty.base[1], eng::Color::Clear()) << "a missing base colour stays clear";
  EXPECT_EQ(empty.mixes[0], eng::Color::Clear());
}

TEST(MixRulesTest, APressMovesTheBrushThroughTheTable) {
  const std::vector<DrawColorBean> table = {
      {0, 0, C(10)}, {1, 1, C(11)}, {2, 2, C(12)}, {0, 1, C(20)}, {0, 2, C(21)},
      {1, 2, C(22)}, {1, 0, C(20)}, {2, 3, C(30)}, {2, 3, C(31)}, {0, 4, C(40)},
  };
  const MixRules::Palette palette = MixRules::PaletteOf(table);
  struct Case {
    const char* label;
    bool anyDrop;
    eng::Color current;
    int pressed;
    std::optional<eng::Color> expected;
  };
  const Case cases[] = {
      {"before the first drop: the pure colour", false, C(20), 2, C(12)},
      {"colour 2 added to pure colour 1", true, C(10), 1, C(20)},
      {"colour 3 added to the mix 1+2: the last entry wins", true, C(20), 2, C(31)},
      {"colour 1 added to the mix 1+3", true, C(21), 0, C(40)},
      {"no entry for the pressed colour: the brush stays", true, C(22), 0, std::nullopt},
      {"a mix in neither array: the pressed base colour", true, C(77), 1, C(11)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MixRules::BrushAfterPress(palette, table, c.anyDrop, c.current, c.pressed), c.expected) << c.label;
}

TEST(MixRulesTest, TheBrushEasesTowardsItsTargetByTicksOver300) {
  const eng::Color from{1, 1, 1, 1}, to{0.2f, 0.6f, 0.4f, 1};
  struct Case {
    const char* label;
    float ticks;
    bool anyDrop;
    eng::Color expected;
  };
  const Case cases[] = {
      {"before the first drop: the target at once", 1, false, to},
      {"the first tick moves a 300th", 1, true, {1 - 0.8f / 300, 1 - 0.4f / 300, 1 - 0.6f / 300, 1}},
      {"half way at 150", 150, true, {0.6f, 0.8f, 0.7f, 1}},
      {"the target from 300 on", 300, true, to},
      {"and beyond", 450, true, to},
  };
  for (const Case& c : cases) {
    const eng::Color got = MixRules::EaseBrush(from, to, c.ticks, c.anyDrop);
    EXPECT_NEAR(got.r, c.expected.r, 1e-5) << c.label;
    EXPECT_NEAR(got.g, c.expected.g, 1e-5) << c.label;
    EXPECT_NEAR(got.b, c.expected.b, 1e-5) << c.label;
    EXPECT_NEAR(got.a, c.expected.a, 1e-5) << c.label;
  }
}

TEST(MixRulesTest, NumbersAreWrittenShortAndColoursShownOverTwoHundredFiftyFive) {
  EXPECT_EQ(MixRules::NumberText(33), "33");
  EXPECT_EQ(MixRules::NumberText(0), "0");
  EXPECT_EQ(MixRules::NumberText(100), "100");
  EXPECT_EQ(MixRules::NumberText(99.5f), "99.5");
  EXPECT_EQ(MixRules::NumberText(100 - 66), "34");
  const eng::Color shown = MixRules::Display({255, 51, 0, 0});
  EXPECT_EQ(shown, (eng::Color{1, 0.2f, 0, 1}));
}

}  // namespace
}  // namespace parlor
