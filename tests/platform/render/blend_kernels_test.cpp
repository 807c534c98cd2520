/*
 * Draws small pictures through BlendKernels and compares the resulting bytes with values worked
 * out by hand. Blending rules are checked on a single pixel, where position plays no part and the
 * material's kind and settings decide the result. Larger images then check which target pixels a
 * rectangle covers and which source or mask pixel each one reads. Products round to the nearest
 * byte, so a kernel that truncates would miss some values by one.
 */
#include <gtest/gtest.h>

#include <utility>

#include "platform/render/blend_kernels.h"
#include "platform/render/image.h"

using eng::BlendKernels;
using eng::Color;
using eng::Image;
using eng::Material;
using eng::Rgba8;
using eng::ShaderKind;
using eng::Texture;

namespace {

// Draws a one-pixel source over a one-pixel destination with the material and returns the result.
Rgba8 DrawOne(Rgba8 dst, Rgba8 src, const Material& m) {
  Image target(1, 1, dst), source(1, 1, src);
  BlendKernels::DrawQuad(target.View(), {0, 0, 1, 1}, source.View(), source.Bounds(), m);
  return target.At(0, 0);
}

std::shared_ptr<Texture> Solid(int w, int h, Rgba8 p) { return std::make_shared<Texture>(Image(w, h, p)); }

}  // namespace

// One row of the table below. The name becomes part of the test's name, so it must be unique and
// hold only letters, digits or underscores.
struct BlendCase {
  const char* name;
  ShaderKind kind;
  Rgba8 dst, src;
  Rgba8 expected;
};

class BlendExact : public testing::TestWithParam<BlendCase> {};

// Only the kind is set, so the cases pin the default settings too. HalfOverHalf shows the division
// by the result's alpha: alpha is 128 + 128·127/255 = 192, red 255·128/192 = 170 and blue
// 255·64/192 = 85.
TEST_P(BlendExact, GivesTheExactBytes) {
  const BlendCase& c = GetParam();
  EXPECT_EQ(DrawOne(c.dst, c.src, Material(c.kind)), c.expected);
}

// Hand-computed: round(a·b/255) per term, source-over in straight alpha.
INSTANTIATE_TEST_SUITE_P(
    PlainSprite, BlendExact,
    testing::Values(
        BlendCase{"HalfOverOpaque", ShaderKind::Sprite, {100, 150, 200, 255}, {200, 100, 0, 128}, {150, 125, 100, 255}},
        BlendCase{"HalfOverHalf", ShaderKind::Sprite, {0, 0, 255, 128}, {255, 0, 0, 128}, {170, 0, 85, 192}},
        BlendCase{"OpaqueReplaces", ShaderKind::Sprite, {1, 2, 3, 4}, {9, 8, 7, 255}, {9, 8, 7, 255}},
        BlendCase{"ClearLeavesAlone", ShaderKind::Sprite, {1, 2, 3, 4}, {9, 8, 7, 0}, {1, 2, 3, 4}},
        // A white brush at _Alpha 1 covering 200/255 of an empty mask.
        BlendCase{"BrushIntoEmpty", ShaderKind::Brush, {7, 7, 7, 0}, {255, 255, 255, 200}, {7, 7, 7, 200}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BlendKernels, SpriteTintMultipliesEveryChannel) {
  Material m(ShaderKind::Sprite);
  m.SetColor("_Color", {1, 0.5f, 1, 0.5f});  // bytes 255, 128, 255, 128
  EXPECT_EQ(DrawOne({0, 0, 0, 0}, {200, 100, 0, 128}, m), (Rgba8{200, 50, 0, 64}));
}

TEST(BlendKernels, MaskRevealShowsByMaskAlphaAndReverseInverts) {
  Material m(ShaderKind::MaskReveal);
  m.SetTexture("_MaskTex", Solid(1, 1, {0, 0, 0, 64}));
  // The mask's alpha scales the source's: 200·64/255 = 50. Reversed, the factor becomes 255 - 64 =
  // 191, and 200·191/255 = 150.
  EXPECT_EQ(DrawOne({0, 0, 0, 0}, {10, 20, 30, 200}, m), (Rgba8{10, 20, 30, 50}));
  m.SetInt("_MaskReverse", 1);
  EXPECT_EQ(DrawOne({0, 0, 0, 0}, {10, 20, 30, 200}, m), (Rgba8{10, 20, 30, 150}));
  m.SetColor("_Color", {0.5f, 1, 1, 1});
  EXPECT_EQ(DrawOne({0, 0, 0, 0}, {10, 20, 30, 200}, m), (Rgba8{5, 20, 30, 150}));
}

TEST(BlendKernels, MaskRevealWithoutMaskHidesUnlessReversed) {
  Material m(ShaderKind::MaskReveal);
  EXPECT_EQ(DrawOne({1, 1, 1, 0}, {10, 20, 30, 200}, m), (Rgba8{1, 1, 1, 0}));
  m.SetInt("_MaskReverse", 1);
  EXPECT_EQ(DrawOne({0, 0, 0, 0}, {10, 20, 30, 200}, m), (Rgba8{10, 20, 30, 200}));
}

TEST(BlendKernels, QuarterSizeMaskLinesUpWithItsPicture) {
  // 8x8 picture, 2x2 mask: each mask pixel governs one 4x4 quarter.
  Image mask(2, 2);
  mask.Set(0, 0, {0, 0, 0, 255});
  mask.Set(1, 0, {0, 0, 0, 0});
  mask.Set(0, 1, {0, 0, 0, 0});
  mask.Set(1, 1, {0, 0, 0, 255});
  Material m(ShaderKind::MaskReveal);
  m.SetTexture("_MaskTex", std::make_shared<Texture>(mask));
  Image picture(8, 8, {50, 60, 70, 255}), target(8, 8);
  BlendKernels::DrawQuad(target.View(), {0, 0, 8, 8}, picture.View(), picture.Bounds(), m);
  // Column 3 has its centre at 3.5, which is 3.5·2/8 = 0.875 in the mask and so column 0; column 4
  // gives 1.125 and column 1. A mask blended between neighbours would leave alphas between 0 and
  // 255 here.
  EXPECT_EQ(target.At(3, 3).a, 255);
  EXPECT_EQ(target.At(4, 3).a, 0);
  EXPECT_EQ(target.At(3, 4).a, 0);
  EXPECT_EQ(target.At(7, 7), (Rgba8{50, 60, 70, 255}));

  Image composite(8, 8);
  // Composing the same layer over a clear image must reveal the same pixels as the quad did, so
  // both paths have to place the mask alike.
  BlendKernels::ComposeLayer(composite.View(), picture.View(), m, {0, 0, 8, 8});
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_EQ(composite.At(x, y).a, target.At(x, y).a) << x << "," << y;
}

TEST(BlendKernels, BrushAccumulatesAlphaOnly) {
  Material m(ShaderKind::Brush);
  m.SetFloat("_Alpha", 0.5f);  // byte 128: cover = 200·128/255 = 100
  Rgba8 once = DrawOne({9, 8, 7, 100}, {255, 255, 255, 200}, m);
  EXPECT_EQ(once, (Rgba8{9, 8, 7, 161}));  // 100 + 100·155/255
  // Stamping the same place again keeps growing, never past full.
  Rgba8 p{0, 0, 0, 0};
  uint8_t last = 0;
  // Each stamp adds 128/255 of what is left: 128, 192, 224, 240, 248, 252, 254, then 255, because
  // 1·128/255 rounds up to 1. A sum that wrapped past 255 would show as a drop below last.
  for (int i = 0; i < 40; ++i) {
    p = DrawOne(p, {255, 255, 255, 255}, m);
    EXPECT_GE(p.a, last);
    last = p.a;
  }
  EXPECT_EQ(p.a, 255);
}

TEST(BlendKernels, PenLaysItsColourWithAlpha) {
  Material m(ShaderKind::Pen);
  m.SetColor("_Color", {1, 0, 0, 1});
  m.SetFloat("_Alpha", 0.5f);
  EXPECT_EQ(DrawOne({255, 255, 255, 255}, {255, 255, 255, 255}, m), (Rgba8{255, 127, 127, 255}));
  // Where the brush is clear nothing changes.
  EXPECT_EQ(DrawOne({255, 255, 255, 255}, {255, 255, 255, 0}, m), (Rgba8{255, 255, 255, 255}));
}

TEST(BlendKernels, SecondTextureMultipliesMainAndSecond) {
  Material m(ShaderKind::SecondTexture);
  m.SetTexture("_SecondTex", Solid(4, 4, {100, 50, 250, 255}));
  EXPECT_EQ(DrawOne({0, 0, 0, 0}, {255, 255, 255, 200}, m), (Rgba8{100, 50, 250, 200}));
  // Over opaque black the product is weighted by the source's alpha: 100·200/255 = 78, 50·200/255
  // = 39, 250·200/255 = 196.
  EXPECT_EQ(DrawOne({0, 0, 0, 255}, {255, 255, 255, 200}, m), (Rgba8{78, 39, 196, 255}));
}

TEST(BlendKernels, CoversPixelsWhoseCentresAreInsideAndClipsAtTheEdges) {
  Image source(2, 2, {255, 0, 0, 255}), target(4, 4);
  Material plain;
  // The rectangle spans 0.5 to 2.5 both ways, so centres 0.5 and 1.5 are covered and 2.5 is not.
  BlendKernels::DrawQuad(target.View(), {0.5f, 0.5f, 2, 2}, source.View(), source.Bounds(), plain);
  // Centres on the top or left edge are in, those on the bottom or right edge are out.
  EXPECT_EQ(target.At(0, 0).a, 255);
  EXPECT_EQ(target.At(1, 1).a, 255);
  EXPECT_EQ(target.At(2, 2).a, 0);
  EXPECT_EQ(target.At(2, 0).a, 0);
  // A rectangle wholly outside leaves no mark, one half outside draws its inside half.
  Image clean(4, 4);
  BlendKernels::DrawQuad(clean.View(), {-10, -10, 4, 4}, source.View(), source.Bounds(), plain);
  BlendKernels::DrawQuad(clean.View(), {10, 0, 4, 4}, source.View(), source.Bounds(), plain);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(clean.At(x, y).a, 0);
  BlendKernels::DrawQuad(clean.View(), {-2, -2, 4, 4}, source.View(), source.Bounds(), plain);
  EXPECT_EQ(clean.At(1, 1).a, 255);
  EXPECT_EQ(clean.At(2, 2).a, 0);
}

TEST(BlendKernels, SamplesTheSourceRegionAndMirrorsOnNegativeWidth) {
  Image source(2, 1);
  source.Set(0, 0, {255, 0, 0, 255});
  source.Set(1, 0, {0, 0, 255, 255});
  Image target(4, 1);
  Material plain;
  BlendKernels::DrawQuad(target.View(), {0, 0, 4, 1}, source.View(), source.Bounds(), plain);
  EXPECT_EQ(target.At(1, 0).r, 255);
  EXPECT_EQ(target.At(2, 0).b, 255);
  // A negative width starts at x = 4 and runs left to 0, so the first source column lands on the
  // right. The source is opaque, so the earlier draw does not show through.
  BlendKernels::DrawQuad(target.View(), {4, 0, -4, 1}, source.View(), source.Bounds(), plain);
  EXPECT_EQ(target.At(0, 0).b, 255);
  EXPECT_EQ(target.At(3, 0).r, 255);
  // Only the second column of the source, stretched over everything.
  BlendKernels::DrawQuad(target.View(), {0, 0, 4, 1}, source.View(), {1, 0, 1, 1}, plain);
  for (int x = 0; x < 4; ++x) EXPECT_EQ(target.At(x, 0).b, 255);
}

TEST(BlendKernels, ShareAboveSamplesEveryStepInRowOrderAcrossRows) {
  // 3 wide, 4 high: row-order indices 0, 5, 10 are (0,0), (2,1), (1,3).
  Image mask(3, 4);
  mask.Set(2, 1, {0, 0, 0, 11});
  mask.Set(1, 3, {0, 0, 0, 10});   // exactly the threshold: still unpainted
  mask.Set(1, 0, {0, 0, 0, 255});  // not sampled
  EXPECT_FLOAT_EQ(BlendKernels::ShareAbove(mask.View(), 5, 10), 1.f / 3.f);
  // The step counts from the view's own first pixel: three pixels and a step of 5 leave just index
  // 0, so the 11 at (2,1) is passed over. The empty view must give 0, not a division by zero
  // samples.
  EXPECT_FLOAT_EQ(BlendKernels::ShareAbove(std::as_const(mask).View().Sub({0, 1, 3, 1}), 5, 10), 0.f);  // only (0,1)
  EXPECT_FLOAT_EQ(BlendKernels::ShareAbove(std::as_const(mask).View().Sub({0, 9, 3, 3}), 5, 10), 0.f);  // no pixels
}
