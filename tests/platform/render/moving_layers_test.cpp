#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/render/png_codec.h"
#include "platform/render/renderer.h"
#include "support/scratch_folder.h"

using namespace eng;

namespace {

// A layer with soft edges and clear corners, its colours changing across it.
TexturePtr SoftLayer(int w, int h, uint8_t blue) {
  Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float d = std::hypot((x - w / 2.f) / (w / 2.f), (y - h / 2.f) / (h / 2.f));
      img.Set(x, y,
              {static_cast<uint8_t>(x * 250 / w), static_cast<uint8_t>(y * 160 / h), blue, Rgba8::ToByte(1.4f - d)});
    }
  return std::make_shared<Texture>(std::move(img));
}

// A character of three large overlapping layers (a tinted one among them), zoomed about a point of the
// canvas: each layer's place and size are its rest ones times the zoom.
struct ZoomingCharacter {
  static constexpr int kSize = 1000;
  TexturePtr body = SoftLayer(500, 600, 200), face = SoftLayer(400, 380, 90), hair = SoftLayer(460, 300, 30);
  float zoom = 1.6f;
  float faceScale = 1;  // the face's own scale besides the zoom
  Color hairTint = Color::White();

  void Frame(Renderer& r) const {
    r.Clear({0.9f, 0.85f, 0.8f, 1});
    Place(r, body, {40, 60}, 1, Color::White());
    Place(r, face, {90, 100}, faceScale, {1, 0.8f, 0.7f, 1});
    Place(r, hair, {60, 20}, 1, hairTint);
    r.Canvas();
  }
  void Place(Renderer& r, const TexturePtr& t, Vec2 at, float own, Color tint) const {
    const float s = zoom * own;
    r.Draw(t, {0, 0, t->Width(), t->Height()},
           {at.x * zoom - 30.3f, at.y * zoom - 12.6f, t->Width() * s, t->Height() * s}, tint);
  }
  // The same frame drawn alone by a new renderer: every layer resized by itself.
  Image DrawnAlone() const {
    auto r = Renderer::CreateHeadless(kSize, kSize);
    Frame(*r);
    return r->ReadCanvas();
  }
};

long LayerPixels(const Renderer& r) { return r.LastFrame().resampled; }

// The largest difference of a channel between two pictures, and the share of pixels that differ by more than 4.
struct Difference {
  int largest = 0;
  double visible = 0;
};
Difference Compare(const Image& a, const Image& b) {
  Difference d;
  long visible = 0;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x) {
      const Rgba8 p = a.At(x, y), q = b.At(x, y);
      const int most = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b), std::abs(p.a - q.a)});
      d.largest = std::max(d.largest, most);
      visible += most > 4;
    }
  d.visible = static_cast<double>(visible) / (static_cast<double>(a.Width()) * a.Height());
  return d;
}

}  // namespace

// While large layers zoom together, each frame resizes one picture of them (no canvas pixel twice) and
// looks like the layers resized one by one; layers that do not move together are drawn one by one; once
// the zoom keeps still the frame is exactly the layers resized one by one. Every frame is the one a full
// redraw of its draws gives.
TEST(MovingLayersTest, AZoomResizesOnePictureAndSettlesOnTheLayersOwn) {
  struct Case {
    const char* name;
    void (*differ)(ZoomingCharacter&);
    bool onePicture;
    int largest;  // the largest difference of a moving frame from the layers resized one by one
  };
  const Case cases[] = {
      {"all zooming together", [](ZoomingCharacter&) {}, true, 48},
      {"layers of more pixels than a composed picture holds",
       [](ZoomingCharacter& c) {
         c.body = SoftLayer(1500, 1300, 200);
         c.zoom = 0.5f;
       },
       true, 110},
      {"a tinted layer among them",
       [](ZoomingCharacter& c) {
         c.hairTint = {0.6f, 0.5f, 0.9f, 0.8f};
       },
       true, 48},
      {"the middle layer at a scale of its own", [](ZoomingCharacter& c) { c.faceScale = 1.3f; }, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZoomingCharacter character;
    c.differ(character);
    auto renderer = Renderer::CreateHeadless(ZoomingCharacter::kSize, ZoomingCharacter::kSize);
    renderer->CheckRedraws(true);
    character.Frame(*renderer);
    const long canvas = static_cast<long>(ZoomingCharacter::kSize) * ZoomingCharacter::kSize;
    for (int step = 1; step <= 4; ++step) {
      character.zoom += 0.07f * step;
      character.Frame(*renderer);
      EXPECT_EQ(LayerPixels(*renderer) <= canvas, c.onePicture) << "step " << step;
      // Moving, the layers' places round to whole pixels, and a layer's hard border, which it clamps to
      // when resized alone, blends into the clear around it over half a pixel (more when composed smaller).
      const Difference moving = Compare(renderer->ReadCanvas(), character.DrawnAlone());
      EXPECT_LE(moving.largest, c.largest);
      EXPECT_LT(moving.visible, 0.02);
    }
    character.Frame(*renderer);
    EXPECT_EQ(Compare(renderer->ReadCanvas(), character.DrawnAlone()).largest, 0) << "kept still";
    EXPECT_EQ(renderer->Checked().differed, 0);
  }
}

// Layers read from files give their pixels back once they keep still behind their copies, but not the
// moment a move stops: a character bouncing, stopping and bouncing again is not decoded again each time.
TEST(MovingLayersTest, LayersThatStopMovingKeepTheirPixelsAMoment) {
  ScratchFolder folder;
  std::vector<TexturePtr> layers;
  for (int i = 0; i < 3; ++i) {
    std::string error, name = "layer" + std::to_string(i) + ".png";
    ASSERT_TRUE(PngCodec::Save(SoftLayer(100, 100, static_cast<uint8_t>(60 * i))->Pixels(), folder / name, error));
    layers.push_back(Texture::FromPngFile(folder / name, name, error));
    ASSERT_TRUE(layers.back()) << error;
  }
  auto renderer = Renderer::CreateHeadless(1000, 1000);
  auto frame = [&](float zoom) {
    renderer->Clear(Color::White());
    for (int i = 0; i < 3; ++i)
      renderer->Draw(layers[i], {0, 0, 100, 100}, {20.f + 20 * i * zoom, 30.f * zoom, 100 * zoom, 100 * zoom},
                     Color::White());
    renderer->Canvas();
  };
  auto decoded = [&] {
    return std::all_of(layers.begin(), layers.end(), [](const TexturePtr& t) { return t->IsDecoded(); });
  };
  float zoom = 6;
  for (int bounce = 0; bounce < 2; ++bounce) {
    for (int step = 0; step < 3; ++step) frame(zoom += 0.2f);
    for (int still = 0; still < 3; ++still) frame(zoom);
    EXPECT_TRUE(decoded()) << "a moment after bounce " << bounce;
  }
  for (int still = 0; still < 40; ++still) frame(zoom);
  EXPECT_FALSE(std::any_of(layers.begin(), layers.end(), [](const TexturePtr& t) { return t->IsDecoded(); }))
      << "still for a while";
}
