#include <gtest/gtest.h>

#include "platform/render/letterbox.h"
#include "platform/render/renderer.h"

using namespace eng;

namespace {

// A 4 x 2 picture: left half red, right half half-transparent blue.
TexturePtr Halves() {
  Image img(4, 2, {255, 0, 0, 255});
  img.Fill({2, 0, 2, 2}, {0, 0, 255, 128});
  return std::make_shared<Texture>(std::move(img), "halves");
}

struct Frame {
  std::unique_ptr<Renderer> renderer = Renderer::CreateHeadless(64, 64);
  Frame() { renderer->Clear({0, 0, 0, 1}); }
  Rgba8 At(int x, int y) const { return renderer->Canvas().At(x, y); }
};

}  // namespace

// The same picture blends alike whether it is drawn at its own size, doubled or mirrored.
TEST(RendererTest, OwnSizeScaledAndMirroredDrawsAgree) {
  struct Case {
    const char* name;
    Rect to;
    bool flipX;
    int red_x, blue_x;  // a column inside each half
  } cases[] = {
      {"own size", {10, 10, 4, 2}, false, 10, 13},
      {"doubled", {10, 10, 8, 4}, false, 10, 17},
      {"mirrored", {10, 10, 8, 4}, true, 17, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Frame f;
    f.renderer->Draw(Halves(), {0, 0, 4, 2}, c.to, Color::White(), 0, {}, c.flipX);
    EXPECT_EQ(f.At(c.red_x, 10), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(f.At(c.blue_x, 11), (Rgba8{0, 0, 128, 255}));
    EXPECT_EQ(f.At(9, 10), (Rgba8{0, 0, 0, 255}));
  }
}

TEST(RendererTest, TintClipAndQuarterTurn) {
  Frame f;
  auto texture = Halves();
  IntRect clip{0, 0, 12, 64};
  f.renderer->SetClip(&clip);
  f.renderer->Draw(texture, {0, 0, 2, 2}, {10, 10, 4, 4}, {1, 0.5f, 1, 0.5f});
  EXPECT_EQ(f.At(11, 11), (Rgba8{128, 0, 0, 255}));
  EXPECT_EQ(f.At(12, 11), (Rgba8{0, 0, 0, 255}));  // outside the clip
  f.renderer->SetClip(nullptr);
  // A 4 x 2 strip turned a quarter clockwise about its top-left corner hangs down to the left of it.
  f.renderer->Draw(texture, {0, 0, 4, 2}, {40, 20, 8, 4}, Color::White(), 90, {0, 0});
  EXPECT_EQ(f.At(37, 21), (Rgba8{255, 0, 0, 255}));
  EXPECT_EQ(f.At(37, 26), (Rgba8{0, 0, 128, 255}));
  EXPECT_EQ(f.At(41, 21), (Rgba8{0, 0, 0, 255}));
}

// A copy of a picture shown smaller is taken again only where its texture changed.
TEST(RendererTest, ChangedTextureRefreshesOnlyTheChange) {
  Frame f;
  // Not one colour (that would be drawn as a fill, with no copy).
  Image green(32, 32, {0, 255, 0, 255});
  green.Set(31, 31, {0, 0, 255, 255});
  auto texture = std::make_shared<Texture>(std::move(green));
  f.renderer->Draw(texture, {0, 0, 32, 32}, {0, 0, 24, 24}, Color::White());
  // Looking at the frame draws it.
  EXPECT_EQ(f.At(2, 2), (Rgba8{0, 255, 0, 255}));
  size_t before = f.renderer->UploadedBytes();
  texture->MutablePixels().Fill({0, 0, 4, 4}, {255, 255, 255, 255});
  texture->MarkChanged({0, 0, 4, 4});
  f.renderer->Draw(texture, {0, 0, 32, 32}, {0, 0, 24, 24}, Color::White());
  EXPECT_EQ(f.At(2, 2), (Rgba8{255, 255, 255, 255}));
  EXPECT_EQ(f.renderer->UploadedBytes() - before, 4u * 4u * 4u);
  EXPECT_EQ(f.At(20, 20), (Rgba8{0, 255, 0, 255}));
  EXPECT_EQ(f.renderer->CachedTextures(), 1u);
  // A frame that no longer draws it lets the copy go.
  f.renderer->Clear(Color::Black());
  f.renderer->Clear(Color::Black());
  EXPECT_EQ(f.renderer->CachedTextures(), 0u);
}

// A small one-colour picture stretched is drawn as a fill; it must look exactly like a picture too large
// for that shortcut, resized and blended, whatever its alpha and tint.
TEST(RendererTest, OneColourPictureStretchedLooksLikeAResizedOne) {
  const Rgba8 colours[] = {{200, 120, 40, 255}, {200, 120, 40, 99}, {10, 20, 30, 0}};
  const Color tints[] = {{1, 1, 1, 1}, {0.5f, 1, 0.25f, 0.6f}};
  for (Rgba8 colour : colours) {
    for (Color tint : tints) {
      SCOPED_TRACE(testing::Message() << int(colour.a) << " alpha, tint alpha " << tint.a);
      auto small = std::make_shared<Texture>(Image(4, 4, colour));
      auto large = std::make_shared<Texture>(Image(80, 80, colour));
      // Written to, it is resized like any picture.
      large->MarkChanged(large->MutablePixels().Bounds());
      Frame a, b;
      a.renderer->Draw(small, {0, 0, 4, 4}, {3.3f, 5, 50, 41}, tint);
      b.renderer->Draw(large, {0, 0, 80, 80}, {3.3f, 5, 50, 41}, tint);
      const Image& pa = a.renderer->Canvas();
      const Image& pb = b.renderer->Canvas();
      for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) ASSERT_EQ(pa.At(x, y), pb.At(x, y)) << x << "," << y;
    }
  }
}

// A large area of one colour (a panel's middle) is drawn without a copy when the picture is as it was
// read; pictures that are painted on, or an area with one pixel off, get theirs.
TEST(RendererTest, LargeOneColourAreaNeedsNoCopy) {
  struct Case {
    const char* name;
    bool written, speck;
    size_t copies;
  } cases[] = {{"as read", false, false, 0}, {"painted on", true, false, 1}, {"one pixel off", false, true, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Image panel(300, 300, {250, 240, 245, 255});
    panel.Fill({0, 0, 20, 300}, {200, 40, 90, 255});
    if (c.speck) panel.Set(250, 250, {250, 240, 245, 254});
    auto texture = std::make_shared<Texture>(std::move(panel));
    if (c.written) texture->MarkChanged(texture->MutablePixels().Bounds());
    Frame f;
    f.renderer->Draw(texture, {20, 0, 280, 280}, {2, 2, 60, 50}, Color::White());
    EXPECT_EQ(f.At(30, 30), (Rgba8{250, 240, 245, 255}));
    EXPECT_EQ(f.renderer->CachedTextures(), c.copies);
  }
}

TEST(LetterboxTest, FitsThePortraitCanvasAndMapsPointsBack) {
  struct Case {
    int outW, outH;
    IntRect fitted;
  } cases[] = {
      {720, 1280, {0, 0, 720, 1280}},     // the canvas's own shape
      {1000, 1280, {140, 0, 720, 1280}},  // wider: bars left and right
      {720, 2000, {0, 360, 720, 1280}},   // taller: bars above and below
  };
  for (const Case& c : cases) {
    IntRect fitted = Letterbox::Fit(c.outW, c.outH, 1440, 2560);
    EXPECT_EQ(fitted, c.fitted);
    Vec2 corner = Letterbox::ToCanvas({float(fitted.x), float(fitted.y + fitted.h)}, fitted, 1440, 2560);
    EXPECT_FLOAT_EQ(corner.x, 0);
    EXPECT_FLOAT_EQ(corner.y, 0);
    Vec2 centre = Letterbox::ToCanvas({c.outW / 2.f, c.outH / 2.f}, fitted, 1440, 2560);
    EXPECT_FLOAT_EQ(centre.x, 720);
    EXPECT_FLOAT_EQ(centre.y, 1280);
  }
  EXPECT_TRUE(Letterbox::Fit(0, 100, 1440, 2560).Empty());
}
