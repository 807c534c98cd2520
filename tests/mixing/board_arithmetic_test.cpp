// The board's sums: where a stamp lands in the target, and the colour tables the loader accepts for
// the board.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/config_mgr.h"
#include "mixing/board_painter.h"
#include "platform/render/render_target_pool.h"

namespace parlor {
namespace {

// The pen point fixes the stamp's right and lower edges horizontally at 0.7 W and vertically at
// 0.7 H, and the stamp is centred on neither.
TEST(BoardPainterTest, AStampEndsAtThePenPointScaledFromTheSquaresLocalUnits) {
  struct Case {
    const char* label;
    int W, H;
    eng::Vec2 brushSize, pen;
    int tw, th;
    eng::Rect expected;
  };
  // For the first row the edges are at 0.7 * 1024 = 716.8 and the size is 256 * 0.5 = 128, so the
  // stamp starts at 588.8. A pen offset is multiplied by 1024 whatever the target's size: in the
  // 512 x 256 row, 0.1 moves it by 102.4 and not 51.2. Local y points up and picture rows go down,
  // so a positive y is subtracted.
  const Case cases[] = {
      // Right edge 0.7 W, lower edge 0.7 H from the top, half the picture's size.
      {"the square's origin", 1024, 1024, {0.5f, 0.5f}, {0, 0}, 256, 256, {716.8f - 128, 716.8f - 128, 128, 128}},
      {"local units are 1024 pixels",
       1024,
       1024,
       {0.5f, 0.5f},
       {0.25f, -0.25f},
       128,
       128,
       {716.8f + 256 - 64, 716.8f + 256 - 64, 64, 64}},
      {"a smaller target keeps the 1024 scale",
       512,
       256,
       {0.5f, 0.5f},
       {0.1f, 0.1f},
       100,
       60,
       {358.4f + 102.4f - 50, 179.2f - 102.4f - 30, 50, 30}},
      {"a whole-size brush", 1024, 1024, {1, 1}, {0, 0}, 64, 32, {716.8f - 64, 716.8f - 32, 64, 32}},
  };
  for (const Case& c : cases) {
    const eng::Rect r = BoardPainter::StampRect(c.W, c.H, c.brushSize, c.pen, c.tw, c.th);
    EXPECT_NEAR(r.x, c.expected.x, 1e-3) << c.label;
    EXPECT_NEAR(r.y, c.expected.y, 1e-3) << c.label;
    EXPECT_NEAR(r.w, c.expected.w, 1e-3) << c.label;
    EXPECT_NEAR(r.h, c.expected.h, 1e-3) << c.label;
  }
}

TEST(BoardPainterTest, StampsPaintInsideTheTargetOnlyAndTheTargetGoesBackToThePool) {
  // The pool is shared by the whole process, so the check at the end compares with this count and
  // not with zero.
  const size_t inUse = eng::RenderTargetPool::InUseCount();
  BoardPainter painter;
  painter.brushTex = eng::Texture::Create(64, 64);
  painter.brushTex->MutablePixels().Fill({255, 255, 255, 255});
  painter.alphaValue = 1;
  // Takes the target from the pool; Release below has to give it back.
  painter.InitPaint();
  ASSERT_TRUE(painter.targetRenderTexture);
  EXPECT_EQ(painter.targetRenderTexture->Pixels().At(500, 500).g, 255) << "a new target is white";
  // Far outside the square: no mark anywhere.
  painter.Stamp({3, 3, 0}, {0, 0, 1, 1});
  painter.Stamp({-3, -3, 0}, {0, 0, 1, 1});
  const eng::Image& pixels = painter.targetRenderTexture->Pixels();
  int marked = 0;
  // Looking at every 8th pixel is enough, as a 32 x 32 stamp cannot fit between the samples. Green
  // is tested because blue paint leaves the white target's blue at 255 and takes only its green
  // and red away.
  for (int y = 0; y < pixels.Height(); y += 8)
    for (int x = 0; x < pixels.Width(); x += 8) marked += pixels.At(x, y).g != 255;
  EXPECT_EQ(marked, 0);
  // At the origin the 32 x 32 stamp ends at (716.8, 716.8).
  painter.Stamp({0, 0, 0}, {0, 0, 1, 1});
  // The stamp covers 684.8 to 716.8 on both axes, so 700 lies inside it and 720 just past its
  // right edge.
  EXPECT_EQ(pixels.At(700, 700).b, 255);
  EXPECT_EQ(pixels.At(700, 700).g, 0);
  EXPECT_EQ(pixels.At(720, 700).g, 255);
  EXPECT_EQ(painter.SquareMaterial() ? painter.SquareMaterial()->GetTexture("_SecondTex") : nullptr, nullptr)
      << "no square bound: nothing shows it";
  painter.Release();
  EXPECT_EQ(eng::RenderTargetPool::InUseCount(), inUse);
}

// Each colour is three numbers, so a row of 18 holds six. In the messages x is the row and y the
// colour's place in it, both counted from 0.
TEST(ColorTableLoaderTest, ATableWithoutTheSixColoursTheBoardReadsIsRefusedNamingThem) {
  const std::string full =
      "1,0,0,2,0,0,3,0,0,4,0,0,5,0,0,6,0,0\n"
      "2,0,0,7,0,0,8,0,0,9,0,0,10,0,0,11,0,0\n"
      "3,0,0,8,0,0,12,0,0,13,0,0,14,0,0,15,0,0\n";
  struct Case {
    const char* label;
    std::string text;
    std::vector<std::string> missing;  // each a part of the refusal
  };
  // The short second row holds a single colour, at (x 1, y 0), so y 1 and y 2 of that row are
  // reported while the third row's colours are found. The refusal has to name all the missing ones
  // listed, not just the first.
  const Case cases[] = {
      {"all there", full, {}},
      {"a short second row",
       "1,0,0,2,0,0,3,0,0\n2,0,0\n3,0,0,8,0,0,12,0,0\n",
       {"lv.csv: no colour at (x 1, y 1), which the board reads as base 2",
        "lv.csv: no colour at (x 1, y 2), which the board reads as mix 2+3"}},
      {"one row only",
       "1,0,0,2,0,0,3,0,0\n",
       {"(x 1, y 1), which the board reads as base 2", "(x 2, y 2), which the board reads as base 3"}},
      {"an empty file",
       "",
       {"(x 0, y 0), which the board reads as base 1", "(x 0, y 2), which the board reads as mix 1+3"}},
  };
  for (const Case& c : cases) {
    // ConfigMgr is one shared object, so a table accepted in an earlier pass would make the
    // emptiness check below meaningless.
    ConfigMgr::Ins().mColorList.clear();
    std::string fault;
    // ColorTableParser returns a function bound to the file name, which is how lv.csv gets into
    // the messages.
    const bool accepted = ConfigMgr::Ins().ColorTableParser("lv.csv")(c.text, fault);
    EXPECT_EQ(accepted, c.missing.empty()) << c.label << ": " << fault;
    for (const std::string& part : c.missing)
      EXPECT_NE(fault.find(part), std::string::npos) << c.label << ": " << fault;
    // A refused table must leave nothing behind; a half-filled list would let the board read
    // colours that are not there.
    EXPECT_EQ(ConfigMgr::Ins().mColorList.empty(), !accepted) << c.label;
  }
  // Leaves the shared object empty for tests that run later in the same process.
  ConfigMgr::Ins().mColorList.clear();
}

}  // namespace
}  // namespace parlor
