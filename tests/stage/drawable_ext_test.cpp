#include "stage/drawable_ext.h"

#include <gtest/gtest.h>

#include "platform/render/render_target_pool.h"
#include "platform/scene/world.h"
#include "support/log_capture.h"

namespace parlor {
namespace {

// A surface on a layer whose sprite is `rect` (pixels from the top-left) of a texture of that size, with a
// 64 x 64 brush at the default size (3, 3): 192 texture pixels, 48 mask pixels a stamp.
class DrawableExtTest : public ::testing::Test {
 protected:
  void SetUp() override { world.MakeCurrent(); }
  DrawableExt& Surface(int texW, int texH, eng::IntRect rect, DrawMode mode = DrawMode::Draw,
                       const char* name = "layer") {
    eng::GameObject* layerObject = eng::GameObject::Create(name);
    layer = layerObject->AddComponent<eng::SpriteRenderer>();
    texture = eng::Texture::Create(texW, texH, name);
    texture->MutablePixels().Fill(eng::Rgba8{255, 255, 255, 255});
    layer->SetSprite(std::make_shared<eng::Sprite>(name, texture, rect));
    DrawableExt* surface = eng::GameObject::Create("surface")->AddComponent<DrawableExt>();
    surface->drawMode = mode;
    surface->brushTex = eng::Texture::Create(64, 64, "brush");
    surface->brushTex->MutablePixels().Fill(eng::Rgba8{255, 255, 255, 255});
    surface->alphaValue = 1;
    EXPECT_TRUE(surface->InitPaint(layer));
    return *surface;
  }
  // Paints the first `count` mask pixels of the region in row order, opaque.
  static void PaintFirst(DrawableExt& s, int count) {
    const eng::IntRect r = s.TexRect();
    eng::Image& mask = s.targetRenderTexture->MutablePixels();
    for (int i = 0; i < count; ++i) mask.Set(r.x + i % r.w, r.y + i / r.w, eng::Rgba8{0, 0, 0, 255});
  }

  eng::World world;
  eng::SpriteRenderer* layer = nullptr;
  eng::TexturePtr texture;
};

TEST_F(DrawableExtTest, AStampIsCentredOnThePenAndOneUnitIsTwentyFiveMaskPixels) {
  struct Case {
    eng::Vec2 pen;
    eng::Rect expected;
  };
  // A 400 x 200 picture: a 100 x 50 mask, the sprite's centre at mask pixel (50, 25).
  const Case cases[] = {
      {{0, 0}, {26, 1, 48, 48}},
      {{1, 0}, {51, 1, 48, 48}},
      {{0, -0.4f}, {26, 11, 48, 48}},
  };
  DrawableExt& s = Surface(400, 200, {0, 0, 400, 200});
  for (const Case& c : cases) {
    const eng::Rect r = s.StampRect(c.pen);
    EXPECT_FLOAT_EQ(r.x, c.expected.x) << c.pen.x << "," << c.pen.y;
    EXPECT_FLOAT_EQ(r.y, c.expected.y) << c.pen.x << "," << c.pen.y;
    EXPECT_FLOAT_EQ(r.w, c.expected.w);
    EXPECT_FLOAT_EQ(r.h, c.expected.h);
  }
  s.CopyTexture({0, 0});
  const eng::Image& mask = s.targetRenderTexture->Pixels();
  EXPECT_EQ(mask.At(50, 25).a, 255) << "the centre is painted";
  EXPECT_EQ(mask.At(5, 25).a, 0) << "the stamp ends 24 pixels from the centre";
}

TEST_F(DrawableExtTest, TheSurfaceFinishesOnlyAboveItsThreshold) {
  // A 40 x 40 mask region, sampled at every fifth pixel: 320 samples.
  DrawableExt& s = Surface(160, 160, {0, 0, 160, 160});
  PaintFirst(s, 5 * 160);  // 160 of 320 samples painted: exactly a half
  EXPECT_FLOAT_EQ(s.GetPaintPercent(), 0.5f);
  s.finishPercent = 0.5f;
  EXPECT_FALSE(s.JudgeWin()) << "a share at the threshold does not finish";
  EXPECT_TRUE(s.canPaint);
  s.finishPercent = 0.49f;
  EXPECT_TRUE(s.JudgeWin());
  EXPECT_FALSE(s.canPaint);
  EXPECT_EQ(layer->GetMaterial(), nullptr) << "a finished layer is drawn plainly";
}

TEST_F(DrawableExtTest, AFinishedSurfaceIgnoresStampsAndJudgesItsFilledMask) {
  for (DrawMode mode : {DrawMode::Draw, DrawMode::Erase}) {
    SCOPED_TRACE(mode == DrawMode::Draw ? "Draw" : "Erase");
    DrawableExt& s = Surface(160, 160, {0, 0, 160, 160}, mode);
    PaintFirst(s, 40 * 40);
    ASSERT_TRUE(s.JudgeWin());
    const uint64_t version = s.targetRenderTexture->Version();
    s.CopyTexture({0, 0});
    EXPECT_EQ(s.targetRenderTexture->Version(), version) << "stamps after the finish change nothing";
    EXPECT_EQ(s.JudgeWin(), mode == DrawMode::Draw) << "Draw fills the mask (share 1), Erase empties it (share 0)";
  }
}

TEST_F(DrawableExtTest, TheShareIsReadWhereTheStampsLandForARectangleLowInItsTexture) {
  // The sprite is the lower half of a 400 x 400 picture: mask rows 50 to 99, top-down.
  DrawableExt& s = Surface(400, 400, {0, 200, 200, 200});
  EXPECT_EQ(s.TexRect().y, 50);
  s.brushSize = {1.2f, 1.2f};
  s.CopyTexture({0, 0});
  // A 19-pixel stamp in a 50 x 50 region.
  EXPECT_NEAR(s.GetPaintPercent(), 19.f * 19.f / 2500.f, 0.03f) << "the mirrored region holds the stamp";
  EXPECT_GT(s.targetRenderTexture->Pixels().At(25, 75).a, 0);
}

TEST_F(DrawableExtTest, ARegionWithoutPixelsCountsAsPaintedAndSaysSo) {
  LogCapture log;
  DrawableExt& s = Surface(2, 2, {0, 0, 2, 2}, DrawMode::Draw, "tinyLayer");
  EXPECT_FLOAT_EQ(s.GetPaintPercent(), 1.f);
  EXPECT_TRUE(log.Mentions("tinyLayer"));
}

TEST_F(DrawableExtTest, ALayerInATextureOfAnotherSizeGetsAMaskOfItsOwnSize) {
  LogCapture log;
  DrawableExt& s = Surface(400, 200, {0, 0, 400, 200});
  eng::GameObject* other = eng::GameObject::Create("bigger");
  auto* bigger = other->AddComponent<eng::SpriteRenderer>();
  bigger->SetSprite(eng::Sprite::FromTexture(eng::Texture::Create(800, 400, "bigger"), "bigger"));
  s.BeginStroke();
  ASSERT_TRUE(s.InitPaint(bigger));
  EXPECT_FALSE(s.UndoStroke()) << "a stroke on the layer left behind is not put back on the new one";
  EXPECT_EQ(s.targetRenderTexture->Width(), 200);
  EXPECT_EQ(s.targetRenderTexture->Height(), 100);
  s.CopyTexture({3.5f, 1.5f});  // near the corner: the stamp stays inside the mask
  EXPECT_GT(s.GetPaintPercent(), 0.f);
  EXPECT_EQ(layer->GetMaterial(), nullptr) << "the layer left behind gets its plain material back";
}

TEST_F(DrawableExtTest, ADestroyedSurfaceGivesItsMaskBack) {
  DrawableExt& s = Surface(400, 200, {0, 0, 400, 200});
  const size_t inUse = eng::RenderTargetPool::InUseCount();
  s.gameObject()->DestroyImmediate();
  EXPECT_EQ(eng::RenderTargetPool::InUseCount(), inUse - 1);
}

TEST_F(DrawableExtTest, AnUnfinishedLayerKeepsItsPaintWhenItsSurfaceIsDestroyed) {
  for (const bool finished : {false, true}) {
    SCOPED_TRACE(finished ? "finished" : "unfinished");
    DrawableExt& s = Surface(400, 200, {0, 0, 400, 200}, DrawMode::Draw, finished ? "finished" : "unfinished");
    PaintFirst(s, 40);
    if (finished) s.ClearRenderTexture();
    const eng::TexturePtr mask = s.targetRenderTexture;
    const eng::IntRect r = s.TexRect();
    const size_t free = eng::RenderTargetPool::FreeCount();
    s.gameObject()->DestroyImmediate();
    // The next surface of that size takes a target from the pool and clears it.
    const eng::TexturePtr next = eng::RenderTargetPool::GetTemporary(mask->Width(), mask->Height());
    next->MutablePixels().Fill(eng::Rgba8{0, 0, 0, 0});
    if (finished) {
      EXPECT_EQ(next, mask) << "a finished surface's mask goes back to the pool";
      EXPECT_EQ(layer->GetMaterial(), nullptr);
    } else {
      EXPECT_NE(next, mask) << "the mask the layer still shows is nobody else's to take";
      EXPECT_EQ(eng::RenderTargetPool::FreeCount(), free);
      ASSERT_NE(layer->GetMaterial(), nullptr);
      const eng::TexturePtr shown = layer->GetMaterial()->GetTexture("_MaskTex");
      ASSERT_EQ(shown, mask);
      EXPECT_EQ(shown->Pixels().At(r.x, r.y).a, 255) << "her partial paint stays";
    }
    eng::RenderTargetPool::ReleaseTemporary(next);
  }
}

// The painted share counted straight from the mask: every fifth pixel of the region, painted when opaque.
float ShareOfFirst(const DrawableExt& s, int painted) {
  const eng::IntRect r = s.TexRect();
  int sampled = 0, hit = 0;
  for (int i = 0; i < r.w * r.h; i += 5, ++sampled) hit += i < painted ? 1 : 0;
  return static_cast<float>(hit) / static_cast<float>(sampled);
}

TEST_F(DrawableExtTest, UndoTakesBackTheLatestStrokesUpToTenAndClearStartsAfresh) {
  DrawableExt& s = Surface(400, 200, {0, 0, 400, 200});
  const int step = 300;
  for (int stroke = 1; stroke <= 12; ++stroke) {
    s.BeginStroke();
    PaintFirst(s, stroke * step);
  }
  EXPECT_FLOAT_EQ(s.GetPaintPercent(), ShareOfFirst(s, 12 * step));
  ASSERT_EQ(s.UndoDepth(), DrawableExt::kMaxUndoStrokes);
  const eng::Image& mask = s.targetRenderTexture->Pixels();
  EXPECT_EQ(s.UndoBytes(), DrawableExt::kMaxUndoStrokes * mask.Width() * mask.Height() * 4);
  for (int back = 11; back >= 2; --back) {
    ASSERT_TRUE(s.UndoStroke());
    EXPECT_FLOAT_EQ(s.GetPaintPercent(), ShareOfFirst(s, back * step)) << "after undoing to stroke " << back;
  }
  EXPECT_FALSE(s.UndoStroke()) << "only the latest ten strokes are kept";
  EXPECT_FLOAT_EQ(s.GetPaintPercent(), ShareOfFirst(s, 2 * step));

  // A real stamp is taken back whole, and a clear leaves nothing painted and nothing to undo.
  s.BeginStroke();
  s.UpdatePaint({0, 0}, {0, 0});
  EXPECT_GT(s.GetPaintPercent(), ShareOfFirst(s, 2 * step));
  ASSERT_TRUE(s.UndoStroke());
  EXPECT_FLOAT_EQ(s.GetPaintPercent(), ShareOfFirst(s, 2 * step));
  s.BeginStroke();
  s.ClearStrokes();
  EXPECT_FLOAT_EQ(s.GetPaintPercent(), 0);
  EXPECT_EQ(s.UndoDepth(), 0u);
  EXPECT_FALSE(s.UndoStroke());
  EXPECT_FALSE(s.JudgeWin());
}

}  // namespace
}  // namespace parlor
