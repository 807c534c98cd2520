#include "stage/character_cheer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "game_stage_fixture.h"
#include "kit/game_root.h"
#include "kit/reward_burst.h"

namespace parlor {
namespace {

class CharacterCheerTest : public GameStageTest {
 protected:
  void SetUp() override {
    GameStageTest::SetUp();
    eng::GameObject::Create("GameRoot")->AddComponent<GameRoot>();
    Frames(1);
  }
  void TearDown() override {
    RewardBurst::SetMotionReducedQuery(nullptr);
    GameStageTest::TearDown();
  }
  eng::GameObject& Character() const { return *stage->curCharacterT.Get(); }
  bool EyesClosed() const { return stage->globalLayer.biyanRight->gameObject()->ActiveSelf(); }
};

// She blinks every time; she bounces only with motion on, and however the cheers come she settles back at
// the scale she had (a cheer during a bounce does not start from the grown scale).
TEST_F(CharacterCheerTest, SheBlinksAndBouncesBackToTheScaleSheHad) {
  struct Case {
    const char* label;
    bool reduced;
    int cheers;
  };
  const Case cases[] = {
      {"one cheer", false, 1},
      {"a second cheer in the middle of the bounce", false, 2},
      {"motion reduced", true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    RewardBurst::SetMotionReducedQuery([&c] { return c.reduced; });
    const eng::Vec3 rest = Character().LocalScale();
    float tallest = rest.y;
    for (int cheer = 0; cheer < c.cheers; ++cheer) {
      CharacterCheer::Play();
      EXPECT_TRUE(EyesClosed()) << "no blink";
      for (int frame = 0; frame < 8; ++frame) {
        Frames(1);
        tallest = std::max(tallest, Character().LocalScale().y);
      }
    }
    Seconds(1);
    EXPECT_FALSE(EyesClosed()) << "her eyes stay shut";
    if (c.reduced) EXPECT_FLOAT_EQ(tallest, rest.y) << "she bounced with motion reduced";
    else EXPECT_GT(tallest, rest.y * 1.03f) << "no bounce";
    EXPECT_FLOAT_EQ(Character().LocalScale().x, rest.x);
    EXPECT_FLOAT_EQ(Character().LocalScale().y, rest.y);
  }
}

}  // namespace
}  // namespace parlor
