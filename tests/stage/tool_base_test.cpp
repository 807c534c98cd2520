#include "stage/tool_base.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/render/texture.h"
#include "stage/dot_line.h"
#include "stage/eye_follow.h"
#include "stage/stage_input_gate.h"
#include "stage_fixture.h"

namespace parlor {
namespace {

// The corners go clockwise from the top left, and the fifth repeats the first so that the line
// closes.
void ExpectCorners(const DotLine::Corners& got, float left, float right, float top, float bottom, float z) {
  const eng::Vec3 expected[5] = {
      {left, top, z}, {right, top, z}, {right, bottom, z}, {left, bottom, z}, {left, top, z}};
  for (int i = 0; i < 5; ++i) {
    EXPECT_NEAR(got[i].x, expected[i].x, 1e-5f) << "corner " << i;
    EXPECT_NEAR(got[i].y, expected[i].y, 1e-5f) << "corner " << i;
    EXPECT_NEAR(got[i].z, expected[i].z, 1e-5f) << "corner " << i;
  }
}

TEST(DotLineTest, FiveCornersAroundASpriteAndABoxCollider) {
  // A 200 x 100 pixel sprite shown at 2.5 at (1, 2): 5 x 2.5 units, moved by the offset (0, 4, 1).
  ExpectCorners(DotLine::SpriteCorners({200, 100}, 2.5f, {1, 2, 0}, {0, 4, 1}), -1.5f, 3.5f, 7.25f, 4.75f, 1);
  // A 2 x 1 box offset by (0.5, 0) on an object at (1, 2), the base at 2: 4 x 2 units around (1.5, 2).
  ExpectCorners(DotLine::BoxCorners({2, 1}, {0.5f, 0}, 2, {1, 2, 0}, {0, 0, 0}), -0.5f, 3.5f, 3, 1, 0);
}

// A picture drawn as rows of text: '#' a visible pixel, '.' one faint enough to show nothing, ' ' clear.
eng::Sprite Picture(const std::vector<std::string>& rows) {
  eng::Image image(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
  for (int y = 0; y < image.Height(); ++y)
    for (int x = 0; x < image.Width(); ++x) {
      const char c = rows[y][x];
      image.Set(x, y, {255, 255, 255, static_cast<uint8_t>(c == '#' ? 200 : c == '.' ? 10 : 0)});
    }
  const eng::IntRect bounds = image.Bounds();
  return eng::Sprite("picture", std::make_shared<eng::Texture>(std::move(image)), bounds);
}

TEST(DotLineTest, SeparatePiecesAreTheVisibleBlobsBetweenEmptyColumns) {
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    std::vector<eng::IntRect> pieces;
  };
  const Case cases[] = {
      {"two cheeks", {"         ", " ##   ## ", " ##   ###", "        #"}, {{1, 1, 2, 2}, {6, 1, 3, 3}}},
      {"faint pixels part them", {"#..#", "#  #"}, {{0, 0, 1, 2}, {3, 0, 1, 2}}},
      {"touching columns are one piece", {"#   ", " #  ", "  ##"}, {{0, 0, 4, 3}}},
      {"nothing visible", {"....", "    "}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const eng::Sprite sprite = Picture(c.rows);
    const std::vector<eng::IntRect> pieces = DotLine::SeparatePieces(sprite);
    ASSERT_EQ(pieces.size(), c.pieces.size());
    for (size_t i = 0; i < pieces.size(); ++i) {
      EXPECT_EQ(pieces[i].x, c.pieces[i].x) << i;
      EXPECT_EQ(pieces[i].y, c.pieces[i].y) << i;
      EXPECT_EQ(pieces[i].w, c.pieces[i].w) << i;
      EXPECT_EQ(pieces[i].h, c.pieces[i].h) << i;
    }
  }
}

// The horizontal limit depends on the aspect while the vertical one stays at 10. At 0.5 an x of 9
// is pulled in to 5, at 0.75 it is kept, and z passes through unchanged.
TEST(ToolBaseTest, ADraggedToolStaysInTheVisibleArea) {
  struct Case {
    eng::Vec3 at;
    float aspect;
    eng::Vec3 held;
  };
  const Case cases[] = {
      {{9, 0, 0}, 0.5f, {5, 0, 0}},   // narrow screen: half the camera size
      {{9, 0, 0}, 0.75f, {9, 0, 0}},  // wide screen: up to 10
      {{-12, -12, 3}, 0.75f, {-10, -10, 3}},
      {{0, 12, 0}, 0.5625f, {0, 10, 0}},
  };
  for (const Case& c : cases) {
    const eng::Vec3 held = ToolBase::ClampToArea(c.at, 10, c.aspect);
    EXPECT_EQ(held, c.held) << c.at.x << "," << c.at.y << " on " << c.aspect;
  }
}

// Some names match by a part, such as MyQuitGameUI(Clone), while BottomBar2 shows that others must
// match in full. Case matters too: homebtn does not block.
TEST(StageInputGateTest, OnlyTheStageControlsKeepATouchOffTheStage) {
  struct Case {
    const char* name;
    bool blocks;
  };
  const Case cases[] = {
      {"BottomBar", true},
      {"ToolSelectPanel", true},
      {"HomeBtn", true},
      {"BtnSetting", true},
      {"BottomView", true},
      {"QuitGameUI", true},
      {"MyQuitGameUI(Clone)", true},
      {"SettingUI_window_bg", true},
      {"BottomBar2", false},
      {"Title", false},
      {"homebtn", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(StageInputGate::BlocksStage(c.name), c.blocks) << c.name;
}

// The offset has a fixed length of 0.3 towards the target, whatever the distance, and its vertical
// part is then limited to 0.1. A target 4 to the right gives 0.3 in x.
TEST(EyeFollowTest, TheEyesLookTowardsTheTargetButBarelyUpOrDown) {
  struct Case {
    eng::Vec3 target;
    std::optional<eng::Vec3> offset;
  };
  const Case cases[] = {
      {{0, 5, 0}, eng::Vec3{0, 0.1f, 0}},  // straight above: 0.3 up, held at 0.1
      {{4, 0, 0}, eng::Vec3{0.3f, 0, 0}},
      {{0, 0, 0}, std::nullopt},  // at the centre itself: no direction, nothing moves
  };
  for (const Case& c : cases) {
    const auto got = EyeFollow::EyeOffset(c.target, {0, 0, 0});
    ASSERT_EQ(got.has_value(), c.offset.has_value());
    if (got) {
      EXPECT_NEAR(got->x, c.offset->x, 1e-6f);
      EXPECT_NEAR(got->y, c.offset->y, 1e-6f);
    }
  }
}

using EyeLayersTest = CharacterTest;

TEST_F(EyeLayersTest, ClosingAndOpeningTheEyes) {
  struct Row {
    // Must be a reference: two of the layers are assigned after the table is built, and a copy
    // would still hold the earlier value.
    const LayerRef& layer;
    bool closed, open;
  };
  // No level is set up in this test, so the layers that a level would choose are assigned by hand.
  layers.zhengdayanyingRight = layers.LoadSpriteFromName("yanying_0_Right");
  const Row rows[] = {
      {layers.biyanRight, true, false},          {layers.biyanLeft, true, false},
      {layers.yanpiRight, false, false},         {layers.yanpiLeft, false, false},
      {layers.shuangyanpiRight, false, true},    {layers.shuangyanpiLeft, false, true},
      {layers.zhengdayanyingRight, false, true}, {layers.xiajmRight, true, true},
      {layers.shangzhengdajmRight, false, true},
  };
  layers.xiajmRight = layers.LoadSpriteFromName("xiajiemao_0_Right");
  layers.shangzhengdajmRight = layers.LoadSpriteFromName("jiemao_0_Right");
  // Closing comes first, so the second loop also shows that opening undoes what closing did to the
  // eyeshadow, lashes and lids.
  ToolBase::CloseEye(layers);
  for (const Row& r : rows)
    if (r.layer) {
      // Reads the object's own flag, so an inactive parent cannot influence the result.
      EXPECT_EQ(r.layer->gameObject()->ActiveSelf(), r.closed) << "closed: " << r.layer->gameObject()->Name();
    }
  ToolBase::OpenUpEye(layers);
  for (const Row& r : rows)
    if (r.layer) {
      EXPECT_EQ(r.layer->gameObject()->ActiveSelf(), r.open) << "open: " << r.layer->gameObject()->Name();
    }
}

}  // namespace
}  // namespace parlor
