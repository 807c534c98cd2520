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

  static constexpr int kSize = 1100;
  ScratchFolder folder;
  TexturePtr picture;
};

bool Same(const Image& a, const Image& b) {
  return a.Width() == b.Width() && a.Height() == b.Height() &&
         std::memcmp(a.Data(), b.Data(), static_cast<size_t>(a.Pitch()) * a.Height()) == 0;
}

}  // namespace

// A picture shown smaller than its pixels keeps a copy and gives its pixels back; growing frame by frame
// (partly past the canvas's edge, tinted) or shown enlarged past a megapixel it is drawn from its pixels
// with no copy kept;
// shrunk and still again it gives them back again. Every frame is the one a full redraw from fresh copies
// gives.
TEST_F(PictureRelease, APictureKeepsACopyOrItsPixelsWhicheverIsSmaller) {
  auto r = Renderer::CreateHeadless(kSize, kSize);
  // The check's full redraws read their own picture of the same file.
  auto checked = Renderer::CreateHeadless(kSize, kSize);
  checked->CheckRedraws(true);
  std::string error;
  TexturePtr twin = Texture::FromPngFile(folder / "layer.png", "twin", error);
  const Color tint{1, 0.8f, 0.6f, 0.9f};
  auto frame = [&](Rect to, Color t) {
    r->Clear({0.1f, 0.2f, 0.3f, 1});
    r->Draw(picture, {0, 0, 40, 30}, to, t);
    checked->Clear({0.1f, 0.2f, 0.3f, 1});
    checked->Draw(twin, {0, 0, 40, 30}, to, t);
    return Same(r->Canvas(), checked->Canvas());
  };
  const Rect small{10, 10, 30, 22};
  for (int still = 0; still < 3; ++still) {
    ASSERT_TRUE(frame(small, tint)) << "small, frame " << still;
    EXPECT_EQ(r->CachedTextures(), 1u);
    EXPECT_FALSE(picture->IsDecoded());
  }
  Rect to = small;
  for (int step = 1; step <= 12; ++step) {
    to = {10.f - step * 3.3f, 10.f + step * 1.7f, 30.f + step * 90.1f, 22.f + step * 84.7f};
    ASSERT_TRUE(frame(to, step % 2 ? tint : Color::White())) << "zoom step " << step;
    EXPECT_EQ(r->CachedTextures(), 0u) << "zoom step " << step;
    EXPECT_TRUE(picture->IsDecoded());
  }
  for (int still = 0; still < 3; ++still) {
    ASSERT_TRUE(frame(to, Color::White())) << "enlarged, frame " << still;
    EXPECT_EQ(r->CachedTextures(), 0u);
  }
  // Still: nothing is drawn again.
  EXPECT_EQ(r->LastFrame().pixels, 0);
  const Rect smaller{4, 60, 36, 27};
  for (int still = 0; still < 3; ++still) {
    ASSERT_TRUE(frame(smaller, Color::White())) << "shrunk again, frame " << still;
    // The frame it changes size in is still drawn from its pixels.
    EXPECT_EQ(r->CachedTextures(), still > 0 ? 1u : 0u);
    EXPECT_EQ(picture->IsDecoded(), still == 0);
  }
  EXPECT_EQ(checked->Checked().differed, 0);
  EXPECT_EQ(checked->Checked().frames, 21);
}

// A picture someone else reads after it gave its pixels back keeps them from then on, so it is not
// decoded again and again; one drawn at its own size keeps them too; one another renderer draws too (a
// screenshot's beside the window's) still gives them back.
TEST_F(PictureRelease, APictureReadElsewhereOrDrawnAtItsOwnSizeKeepsItsPixels) {
  auto r = Renderer::CreateHeadless(kSize, kSize);
  auto frame = [&](Rect to) {
    r->Clear(Color::Black());
    r->Draw(picture, {0, 0, 40, 30}, to, Color::White());
    r->Canvas();
  };
  frame({0, 0, 20, 15});
  ASSERT_FALSE(picture->IsDecoded());
  EXPECT_EQ(picture->Pixels().At(20, 15).a, 255);
  frame({0, 0, 20, 15});
  frame({0, 0, 20, 15});
  EXPECT_TRUE(picture->IsDecoded());

  std::string error;
  TexturePtr straight = Texture::FromPngFile(folder / "layer.png", "straight", error);
  r->Clear(Color::Black());
  r->Draw(straight, {0, 0, 40, 30}, {5, 5, 40, 30}, Color::White());
  r->Canvas();
  EXPECT_TRUE(straight->IsDecoded());

  TexturePtr shared = Texture::FromPngFile(folder / "layer.png", "shared", error);
  auto screenshot = Renderer::CreateHeadless(kSize, kSize);
  for (int f = 0; f < 3; ++f)
    for (Renderer* renderer : {r.get(), screenshot.get()}) {
      renderer->Clear(Color::Black());
      renderer->Draw(shared, {0, 0, 40, 30}, {f * 3.f, 0, 20, 15}, Color::White());
      renderer->Canvas();
      EXPECT_FALSE(shared->IsDecoded()) << "frame " << f;
    }
  EXPECT_TRUE(shared->CanRelease());
}
