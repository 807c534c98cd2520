#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "platform/render/png_codec.h"
#include "platform/render/renderer.h"
#include "support/scratch_folder.h"

using namespace eng;

namespace {

// A picture file with soft edges, colours and clear parts, read lazily as the game reads its art.
class PictureRelease : public testing::Test {
 protected:
  PictureRelease() {
    Image img(40, 30);
    for (int y = 0; y < img.Height(); ++y)
      for (int x = 0; x < img.Width(); ++x) {
        const float d = std::hypot(x - 20.f, y - 15.f) / 15.f;
        img.Set(x, y, {static_cast<uint8_t>(x * 6), static_cast<uint8_t>(y * 8), 90, Rgba8::ToByte(1.3f - d)});
      }
    std::string error;
    EXPECT_TRUE(PngCodec::Save(img, folder / "layer.png", error)) << error;
    picture = Texture::FromPngFile(folder / "layer.png", "layer", error);
    EXPECT_TRUE(picture) << error;
  }

  // The canvas of a renderer that has drawn only this frame (so it draws from a fresh copy).
  Image Alone(Rect to, Color tint) {
    auto r = Renderer::CreateHeadless(kSize, kSize);
    r->Clear({0.1f, 0.2f, 0.3f, 1});
    r->Draw(picture, {0, 0, 40, 30}, to, tint);
    return r->ReadCanvas();
  }

  static constexpr int kSize = 160;
  ScratchFolder folder;
  TexturePtr picture;
};

bool Same(const Image& a, const Image& b) {
  return a.Width() == b.Width() && a.Height() == b.Height() &&
         std::memcmp(a.Data(), b.Data(), static_cast<size_t>(a.Pitch()) * a.Height()) == 0;
}

}  // namespace

// A picture growing frame by frame, partly past the canvas's edge and tinted, is drawn from its texture
// with no copy kept, pixel for pixel as a copy would draw it; once it keeps still it gets a copy and gives
// its pixels back, every time it settles.
TEST_F(PictureRelease, AZoomDrawsWithoutCopiesAndTheSettledPictureGivesItsPixelsBack) {
  auto r = Renderer::CreateHeadless(kSize, kSize);
  auto frame = [&](Rect to, Color tint) {
    r->Clear({0.1f, 0.2f, 0.3f, 1});
    r->Draw(picture, {0, 0, 40, 30}, to, tint);
    return r->ReadCanvas();
  };
  const Color tint{1, 0.8f, 0.6f, 0.9f};
  EXPECT_TRUE(Same(frame({10, 10, 50, 36}, tint), Alone({10, 10, 50, 36}, tint)));
  EXPECT_FALSE(picture->IsDecoded());
  EXPECT_EQ(r->CachedTextures(), 1u);
  for (int step = 1; step <= 12; ++step) {
    const Rect to{10.f - step * 3.3f, 10.f + step * 1.7f, 40.f + step * 13.1f, 30.f + step * 9.7f};
    const Color t = step % 2 ? tint : Color::White();
    ASSERT_TRUE(Same(frame(to, t), Alone(to, t))) << "zoom step " << step;
    EXPECT_EQ(r->CachedTextures(), 0u) << "zoom step " << step;
    EXPECT_TRUE(picture->IsDecoded());
  }
  const Rect last{10.f - 12 * 3.3f, 10.f + 12 * 1.7f, 40.f + 12 * 13.1f, 30.f + 12 * 9.7f};
  EXPECT_TRUE(Same(frame(last, Color::White()), Alone(last, Color::White())));
  EXPECT_EQ(r->CachedTextures(), 1u);
  EXPECT_FALSE(picture->IsDecoded());
  // Still: nothing is decoded or drawn again.
  frame(last, Color::White());
  EXPECT_FALSE(picture->IsDecoded());
  EXPECT_EQ(r->LastFrame().pixels, 0);
}

// A picture someone else reads after it gave its pixels back keeps them from then on, so it is not
// decoded again and again; one drawn at its own size keeps them too.
TEST_F(PictureRelease, APictureReadElsewhereOrDrawnAtItsOwnSizeKeepsItsPixels) {
  auto r = Renderer::CreateHeadless(kSize, kSize);
  auto frame = [&](Rect to) {
    r->Clear(Color::Black());
    r->Draw(picture, {0, 0, 40, 30}, to, Color::White());
    r->Canvas();
  };
  frame({0, 0, 80, 60});
  ASSERT_FALSE(picture->IsDecoded());
  EXPECT_EQ(picture->Pixels().At(20, 15).a, 255);
  frame({0, 0, 80, 60});
  frame({0, 0, 80, 60});
  EXPECT_TRUE(picture->IsDecoded());

  std::string error;
  TexturePtr straight = Texture::FromPngFile(folder / "layer.png", "straight", error);
  r->Clear(Color::Black());
  r->Draw(straight, {0, 0, 40, 30}, {5, 5, 40, 30}, Color::White());
  r->Canvas();
  EXPECT_TRUE(straight->IsDecoded());
}
