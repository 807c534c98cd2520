/*
 * Builds a character rig from layer lists written inline and reads back its hierarchy, positions
 * and sprites, then checks that faulty lists give no root and an error naming the fault. Each test
 * gets its own current world, made before the build and dropped after it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/base/log.h"
#include "platform/scene/world.h"
#include "platform/world2d/sprite_renderer.h"
#include "stage/character_rig_builder.h"

using parlor::CharacterRigBuilder;

namespace {

class RigBuilderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world = std::make_unique<eng::World>();
    world->MakeCurrent();
    eng::Log::SetQuiet(true);
  }
  void TearDown() override {
    // Quiet is set through a static call and would carry over into later tests, so it is put back
    // here.
    eng::Log::SetQuiet(false);
    world.reset();
  }
  std::unique_ptr<eng::World> world;
};

}  // namespace

TEST_F(RigBuilderTest, PlacesLayersFromCanvasPixelsWithYUp) {
  std::string error;
  // "back" names a parent that comes later in the list, and "ring" names one that is not a layer
  // at all: the first must still be found, the second made as a group.
  auto rig = CharacterRigBuilder::BuildFromText(nullptr, R"({"canvas": {"w": 1600, "h": 2200}, "layers": [
      {"name": "back", "png": "missing.png", "x": 700, "y": 100, "w": 200, "h": 200, "order": 5, "parent": "front"},
      {"name": "front", "png": "missing.png", "x": 0, "y": 0, "w": 200, "h": 100, "order": 9, "visible": false},
      {"name": "ring", "png": "missing.png", "x": 800, "y": 1100, "w": 0, "h": 0, "parent": "group"}]})",
                                                "test", error);
  ASSERT_TRUE(rig.characterRoot) << error;
  EXPECT_EQ(rig.level->Name(), "juese_03");
  EXPECT_EQ(rig.characterRoot->Parent(), rig.level.Get());
  EXPECT_EQ(rig.level->Parent(), rig.levelBase.Get());
  eng::GameObject* front = rig.characterRoot->Find("front");
  eng::GameObject* back = rig.characterRoot->Find("front/back");
  ASSERT_TRUE(front && back);
  // The layer's centre is measured from the canvas centre at 100 pixels a unit, with y flipped.
  // For "front" the centre is (100, 50) and the canvas centre (800, 1100), giving (100 - 800) /
  // 100 = -7 and (1100 - 50) / 100 = 10.5.
  EXPECT_FLOAT_EQ(front->LocalPosition().x, -7.f);
  EXPECT_FLOAT_EQ(front->LocalPosition().y, 10.5f);
  // World position is read here: the centre (800, 200) gives (0, 9) although the parent sits at
  // (-7, 10.5), so parenting must not shift a layer.
  EXPECT_FLOAT_EQ(back->Position().x, 0.f);
  EXPECT_FLOAT_EQ(back->Position().y, 9.f);
  EXPECT_FALSE(front->ActiveSelf());
  EXPECT_EQ(back->GetComponent<eng::SpriteRenderer>()->SortingOrder(), 5);
  EXPECT_TRUE(back->GetComponent<eng::SpriteRenderer>()->GetSprite()->IsPlaceholder());
  ASSERT_TRUE(rig.characterRoot->Find("group/ring"));
  EXPECT_FLOAT_EQ(rig.characterRoot->Find("group/ring")->Position().y, 0.f);
}

TEST_F(RigBuilderTest, BadListsAreRefusedWithTheirFault) {
  struct Case {
    const char* text;
    const char* named;
  };
  // The empty object lacks both members, yet "layers" is the one reported. The last two lists are
  // well formed entry by entry and fail only as a whole: one repeats a name, the other has two
  // layers that are each other's parent.
  for (const Case& c : {Case{"{}", "\"layers\""}, Case{R"({"layers": []})", "\"canvas\""},
                        Case{R"({"canvas": {"w": 1, "h": 1}, "layers": [{"png": "a"}]})", "/layers/0/name: missing"},
                        Case{R"({"canvas": {"w": 1, "h": 1}, "layers": [{"name": "a", "png": "a", "x": 0, "y": 0,
                             "w": 1}]})",
                             "/layers/0/h: missing"},
                        Case{R"({"canvas": {"w": 1, "h": 1}, "layers": [{"name": "a", "png": "a", "x": "left", "y": 0,
                             "w": 1, "h": 1}]})",
                             "/layers/0/x: expected a number"},
                        Case{R"({"canvas": {"w": 1, "h": 1}, "layers": [{"name": "a", "png": "", "x": 0, "y": 0,
                             "w": 1, "h": 1}, {"name": "a", "png": "", "x": 0, "y": 0, "w": 1, "h": 1}]})",
                             "two"},
                        Case{R"({"canvas": {"w": 1, "h": 1}, "layers": [
                             {"name": "a", "png": "", "x": 0, "y": 0, "w": 1, "h": 1, "parent": "b"},
                             {"name": "b", "png": "", "x": 0, "y": 0, "w": 1, "h": 1, "parent": "a"}]})",
                             "parent"}}) {
    std::string error;
    auto rig = CharacterRigBuilder::BuildFromText(nullptr, c.text, "list", error);
    EXPECT_FALSE(rig.characterRoot) << c.text;
    EXPECT_NE(error.find(c.named), std::string::npos) << error;
  }
}
