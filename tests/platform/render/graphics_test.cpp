/*
 * Drives the static Graphics calls against targets borrowed from RenderTargetPool and reads back
 * their pixels. The active target and the matrix outlive a single test, so a test sets its target
 * before it draws, and the fixture puts both back afterwards. A Version taken before a draw and
 * ChangedSince asked after it show which part the draw touched.
 */
#include <gtest/gtest.h>

#include "platform/render/graphics.h"
#include "platform/render/render_target_pool.h"

using eng::Graphics;
using eng::Image;
using eng::IntRect;
using eng::Material;
using eng::RenderTargetPool;
using eng::Rgba8;
using eng::ShaderKind;
using eng::Texture;

class GraphicsTest : public testing::Test {
 protected:
  // Runs even when an ASSERT leaves a test early, so no later test starts with a stale target or a
  // leftover pixel matrix.
  void TearDown() override {
    Graphics::SetActive(nullptr);
    Graphics::LoadIdentityPixels();
  }
};

TEST_F(GraphicsTest, PoolReusesReleasedTargetsBySize) {
  auto a = RenderTargetPool::GetTemporary(16, 8);
  auto b = RenderTargetPool::GetTemporary(16, 8);
  EXPECT_NE(a, b);
  RenderTargetPool::ReleaseTemporary(a);
  RenderTargetPool::ReleaseTemporary(a);  // twice is harmless
  RenderTargetPool::ReleaseTemporary(nullptr);
  // Of these two only a has been released, and its size does not fit, so the pool must hand out
  // something else.
  EXPECT_EQ(RenderTargetPool::GetTemporary(8, 8) == a, false);
  EXPECT_EQ(RenderTargetPool::GetTemporary(16, 8), a);
}

TEST_F(GraphicsTest, ClearDrawAndReadGoOnlyToTheActiveTarget) {
  auto target = RenderTargetPool::GetTemporary(8, 8);
  Texture brush(Image(2, 2, {255, 255, 255, 255}));
  Material m(ShaderKind::Brush);
  m.SetFloat("_Alpha", 1.f);
  Graphics::Clear({1, 0, 0, 1});  // nothing active: nothing happens
  Graphics::DrawTexture({0, 0, 2, 2}, brush, m);
  Graphics::SetActive(target);
  Graphics::Clear({0, 0, 0, 0});
  uint64_t before = target->Version();
  Graphics::DrawTexture({2, 4, 2, 2}, brush, m);
  EXPECT_EQ(target->Pixels().At(2, 4).a, 255);
  EXPECT_EQ(target->Pixels().At(1, 4).a, 0);
  EXPECT_EQ(target->ChangedSince(before), (IntRect{2, 4, 2, 2}));

  Image back(3, 3, {9, 9, 9, 9});
  ASSERT_TRUE(Graphics::ReadPixels({1, 3, 3, 3}, back, 0, 0));
  EXPECT_EQ(back.At(1, 1).a, 255);  // target (2, 4)
  EXPECT_EQ(back.At(0, 0).a, 0);
  Graphics::SetActive(nullptr);
  EXPECT_FALSE(Graphics::ReadPixels({0, 0, 1, 1}, back, 0, 0));
  RenderTargetPool::ReleaseTemporary(target);
}

TEST_F(GraphicsTest, PixelMatrixDirectionsPlaceTheSameRectangle) {
  // A y-down projection of a quarter-size target: the stamp's top-left corner in projection units.
  auto target = RenderTargetPool::GetTemporary(10, 20);
  Graphics::SetActive(target);
  Graphics::Clear({0, 0, 0, 0});
  Texture dot(Image(1, 1, {255, 255, 255, 255}));
  Material plain;
  Graphics::PushMatrix();
  // Arguments run left, right, bottom, top. Here 100 by 200 units cover 10 by 20 pixels, so ten
  // units make one pixel and (10, 20) lands on (1, 2).
  Graphics::LoadPixelMatrix(0, 100, 200, 0);
  Graphics::DrawTexture({10, 20, 10, 10}, dot, plain);  // target pixel (1, 2)
  Graphics::LoadPixelMatrix(0, 10, 0, 20);              // y up: y 17..18 is rows 2..3 from the top
  Graphics::DrawTexture({5, 17, 1, 1}, dot, plain);     // target pixel (5, 2)
  Graphics::PopMatrix();
  Graphics::DrawTexture({8, 8, 1, 1}, dot, plain);  // identity again
  const Image& px = target->Pixels();
  EXPECT_EQ(px.At(1, 2).a, 255);
  EXPECT_EQ(px.At(5, 2).a, 255);
  EXPECT_EQ(px.At(8, 8).a, 255);
  // Exactly three lit pixels, one for each stamp, shows that none spilled onto a neighbour.
  int lit = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 10; ++x) lit += px.At(x, y).a != 0;
  EXPECT_EQ(lit, 3);
  RenderTargetPool::ReleaseTemporary(target);
}

TEST_F(GraphicsTest, DrawingATargetIntoItselfIsRefused) {
  auto target = RenderTargetPool::GetTemporary(4, 4);
  Graphics::SetActive(target);
  // Half see-through: drawn onto itself it would grow more opaque.
  Graphics::Clear({1, 0, 0, 0.5f});
  const Rgba8 before = target->Pixels().At(0, 0);
  const uint64_t version = target->Version();
  // Source-over of alpha 128 on itself would give 128 + 128·127/255 = 192, so an unchanged pixel
  // shows the draw was dropped; the empty change area shows it was not recorded either.
  Graphics::DrawTexture({0, 0, 4, 4}, *target, Material());
  EXPECT_EQ(target->Pixels().At(0, 0), before);
  EXPECT_TRUE(target->ChangedSince(version).Empty());
  RenderTargetPool::ReleaseTemporary(target);
}
