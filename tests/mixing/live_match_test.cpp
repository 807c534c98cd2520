// The match bar under the colours follows every drop while the player mixes, and glows once each time
// the mix comes up to 100.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mixing/board_fixture.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

namespace parlor {
namespace {

constexpr const char* kMatch = "ColorMenu/Match";

class LiveMatchTest : public BoardTest {
 protected:
  std::string Percent() {
    eng::GameObject* object = world->Find(std::string(kScreen) + kMatch + "/Percent");
    auto* text = object ? object->GetComponent<eng::UiText>() : nullptr;
    return text ? text->Text() : "(no live percentage)";
  }
  float Fill() {
    eng::GameObject* object = world->Find(std::string(kScreen) + kMatch + "/Bar/Fill");
    auto* image = object ? object->GetComponent<eng::UiImage>() : nullptr;
    return image ? image->FillAmount() : -1.f;
  }
  bool Glowing() { return Shown(std::string(kMatch) + "/Glow"); }
  // Opens level 6 (one drop of each colour) and counts the board's "the mix reached 100" moments.
  void OpenCounting() {
    ASSERT_TRUE(Open(6));
    board->OnMixMatched().AddListener([this] { ++matched; });
  }
  int matched = 0;
};

TEST_F(LiveMatchTest, TheBarFollowsEveryDropAndGlowsEachTimeTheMixComesUpTo100) {
  OpenCounting();
  EXPECT_TRUE(Shown(kMatch)) << "the bar shows while mixing";
  EXPECT_EQ(Percent(), "0%");
  struct Step {
    int button;
    const char* percent;
    int matchedSoFar;
  };
  // The board keeps the three latest drops; a drop beyond its colour's count costs a step.
  const Step steps[] = {
      {1, "33%", 0}, {2, "66%", 0}, {3, "100%", 1}, {1, "100%", 1}, {1, "33%", 1}, {2, "33%", 1}, {3, "100%", 2},
  };
  for (size_t i = 0; i < std::size(steps); ++i) {
    const Step& step = steps[i];
    SCOPED_TRACE("drop " + std::to_string(i + 1) + " of colour " + std::to_string(step.button));
    const int before = matched;
    Drop(step.button);
    EXPECT_EQ(Percent(), step.percent);
    EXPECT_FLOAT_EQ(Fill(), board->Progress() / 100.f);
    EXPECT_EQ(matched, step.matchedSoFar);
    EXPECT_EQ(Glowing(), matched > before) << "the glow plays only as the mix comes up to 100";
    // The glow is short: gone before the next colour is taken.
    Seconds(1.0f);
    EXPECT_FALSE(Glowing());
  }
}

TEST_F(LiveMatchTest, AResetEmptiesTheBarAndTheConfirmMenuShowsTheFullPanelInstead) {
  OpenCounting();
  Drop(1);
  Drop(2);
  ASSERT_EQ(Percent(), "66%");
  Tap("ColorMenu/Confirm");
  Seconds(1.0f);
  EXPECT_FALSE(Shown(kMatch));
  EXPECT_TRUE(Shown("Progress"));
  Tap("ConfirmMenu/Proceed");
  EXPECT_TRUE(Shown(kMatch));
  EXPECT_EQ(Percent(), "66%");
  Tap("ColorMenu/Reset");
  EXPECT_EQ(Percent(), "0%");
  EXPECT_FLOAT_EQ(Fill(), 0.f);
  // After the reset the same mix comes up to 100 again and is celebrated again.
  for (int button : {1, 2, 3}) Drop(button);
  EXPECT_EQ(Percent(), "100%");
  EXPECT_EQ(matched, 1);
}

TEST_F(LiveMatchTest, PerfectPlusRaisesTheBarTo100AsWell) {
  OpenCounting();
  Drop(1);
  Drop(2);
  Tap("ColorMenu/Confirm");
  Seconds(1.0f);
  Tap("ConfirmMenu/Advert");
  Message("REWARD_COMPLETE");
  ASSERT_EQ(board->Progress(), 100);
  EXPECT_EQ(matched, 1);
  Tap("ConfirmMenu/Proceed");
  EXPECT_EQ(Percent(), "100%");
}

}  // namespace
}  // namespace parlor
