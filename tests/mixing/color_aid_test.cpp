#include <gtest/gtest.h>

#include "board_fixture.h"
#include "data/color_name.h"
#include "platform/services/pref_store.h"
#include "platform/ui/ui_image.h"
#include "play/player_options.h"

using namespace parlor;

namespace {

TEST(ColorNameTest, EachColourGetsTheFamilyAPlayerWouldCallIt) {
  struct Case {
    eng::Color color;
    const char* family;
    int shade;
  };
  // Families: 262 red, 263 coral, 264 orange, 265 peach, 266 yellow, 267 green, 268 blue, 269 purple,
  // 270 pink, 271 rose, 272 brown, 273 beige, 274 white, 275 grey, 276 black.
  const Case cases[] = {
      {{0.85f, 0.08f, 0.15f, 1}, "ID_262", 0},
      {{0.94f, 0.5f, 0.38f, 1}, "ID_263", 0},
      {{0.95f, 0.55f, 0.1f, 1}, "ID_264", 0},
      {{0.98f, 0.84f, 0.67f, 1}, "ID_265", 0},
      {{0.95f, 0.85f, 0.2f, 1}, "ID_266", 0},
      {{0.2f, 0.7f, 0.3f, 1}, "ID_267", 0},
      {{0.2f, 0.35f, 0.85f, 1}, "ID_268", 0},
      {{0.55f, 0.35f, 0.75f, 1}, "ID_269", 0},
      {{0.96f, 0.6f, 0.78f, 1}, "ID_270", 0},
      {{0.8f, 0.15f, 0.45f, 1}, "ID_271", 0},
      {{0.59f, 0.37f, 0.27f, 1}, "ID_272", 0},
      {{0.85f, 0.78f, 0.68f, 1}, "ID_273", 0},
      {{1, 1, 1, 1}, "ID_274", 0},
      {{0.5f, 0.5f, 0.52f, 1}, "ID_275", 0},
      {{0.02f, 0.02f, 0.03f, 1}, "ID_276", 0},
      {{0.3f, 0.12f, 0.08f, 1}, "ID_272", -1},
      {{0.75f, 0.85f, 0.98f, 1}, "ID_268", 1},
      {{0.35f, 0.05f, 0.1f, 1}, "ID_262", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.color.r << "," << c.color.g << "," << c.color.b);
    const ColorName::Name name = ColorName::Of(c.color);
    EXPECT_EQ(name.familyKey, c.family);
    EXPECT_EQ(name.shade, c.shade);
  }
}

class ColorAidTest : public BoardTest {
 protected:
  // Gives null for a missing object as well as for one without an image, so callers assert before
  // reading the sprite.
  eng::UiImage* Image(const std::string& path) {
    eng::GameObject* object = world->Find(kScreen + path);
    return object ? object->GetComponent<eng::UiImage>() : nullptr;
  }
};

TEST_F(ColorAidTest, OffByDefaultAndOnTheBaseButtonsAndTheMixShowTheirOwnSymbols) {
  ASSERT_TRUE(Open(6));
  for (int i = 1; i <= 3; ++i) {
    EXPECT_FALSE(Shown("ColorMenu/Colour" + std::to_string(i) + "/Symbol")) << "no aid unless switched on";
    EXPECT_FALSE(Shown("ColorMenu/Colour" + std::to_string(i) + "/Name"));
  }
  // The first screen goes before the option changes, so the paths looked up afterwards belong to
  // the screen opened with the aid on.
  screen->gameObject()->Destroy();
  Frames(1);

  PlayerOptions::SetColorBlindAid(true);
  EXPECT_EQ(eng::PrefStore::Main().GetInt(PlayerOptions::kColorBlindAidKey, 0), 1);
  ASSERT_TRUE(Open(6));
  std::vector<eng::SpritePtr> symbols;
  for (int i = 1; i <= 3; ++i) {
    const std::string button = "ColorMenu/Colour" + std::to_string(i);
    EXPECT_TRUE(Shown(button + "/Symbol")) << button;
    EXPECT_TRUE(Shown(button + "/Name")) << button;
    ASSERT_NE(Image(button + "/Symbol"), nullptr);
    symbols.push_back(Image(button + "/Symbol")->GetSprite());
    ASSERT_NE(symbols.back(), nullptr);
  }
  EXPECT_NE(symbols[0], symbols[1]);
  EXPECT_NE(symbols[1], symbols[2]);
  EXPECT_NE(symbols[0], symbols[2]);

  // The mix of a third colour and a first shows their two symbols in that order, and its name.
  Drop(3);
  // Button 3 then button 1 keeps the indices {2, 0}, which is why Drop1 is compared with
  // symbols[2] and Drop2 with symbols[0].
  Drop(1);
  Tap("ColorMenu/Confirm");
  Seconds(1);
  ASSERT_TRUE(Shown("Progress/Mix/Drop1"));
  EXPECT_EQ(Image("Progress/Mix/Drop1")->GetSprite(), symbols[2]);
  ASSERT_TRUE(Shown("Progress/Mix/Drop2"));
  EXPECT_EQ(Image("Progress/Mix/Drop2")->GetSprite(), symbols[0]);
  EXPECT_FALSE(Shown("Progress/Mix/Drop3")) << "two drops, two symbols";
  EXPECT_TRUE(Shown("Progress/Mix/Name"));
  EXPECT_TRUE(Shown("Progress/Percent")) << "the match bar says its number";
}

}  // namespace
