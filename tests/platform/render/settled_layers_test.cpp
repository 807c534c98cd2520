#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/render/renderer.h"

using namespace eng;

namespace {

// A layer with soft edges and clear corners, its colours changing across it.
TexturePtr SoftLayer(int w, int h, uint8_t blue) {
  Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float d = std::hypot((x - w / 2.f) / (w / 2.f), (y - h / 2.f) / (h / 2.f));
      img.Set(x, y, {static_cast<uint8_t>(x), static_cast<uint8_t>(y), blue, Rgba8::ToByte(1.5f - d)});
    }
  return std::make_shared<Texture>(std::move(img));
}

// A character zoomed on a canvas: a small layer under a large enlarged one (drawn straight from its
// picture, as it keeps no copy) and a paint layer above both, which a brush paints every frame.
struct ZoomedStage {
  static constexpr int kSize = 1100;
  std::unique_ptr<Renderer> renderer = Renderer::CreateHeadless(kSize, kSize);
  TexturePtr under = SoftLayer(60, 60, 200), face = SoftLayer(400, 300, 90), paint = SoftLayer(120, 80, 30);
  Color underTint = Color::White();
  Rect faceAt{-50, 40, 1200, 1000};
  int strokes = 0;

  ZoomedStage() { renderer->CheckRedraws(true); }
  void Frame() {
    renderer->Clear({0.9f, 0.85f, 0.8f, 1});
    renderer->Draw(under, {0, 0, 60, 60}, {100, 100, 300, 300}, underTint);
    renderer->Draw(face, {0, 0, 400, 300}, faceAt, Color::White());
    renderer->Draw(paint, {0, 0, 120, 80}, {500, 500, 360, 240}, Color::White());
    renderer->Canvas();
  }
  // Paints until a frame resizes nothing (the kept picture is drawn over a few frames); false when none
  // does within a dozen.
  bool Settle() {
    for (int frame = 0; frame < 12; ++frame) {
      Stroke();
      Frame();
      if (renderer->LastFrame().resampled == 0) return true;
    }
    return false;
  }
  void Stroke() {
    const IntRect dab{(strokes * 7) % 100, 20, 12, 12};
    paint->MutablePixels().Fill(dab, {static_cast<uint8_t>(40 * strokes), 60, 200, 255});
    paint->MarkChanged(dab);
    ++strokes;
  }
};

}  // namespace

// Once a zoom has settled, painting above its large layers takes their pixels from the settled picture
// instead of resizing them again; whatever changes under the paint (the zoom going on, a layer below or
// the large layer itself changing) resizes them again. Every frame is the one a full redraw gives.
TEST(SettledLayersTest, PaintingOverASettledZoomResizesNothing) {
  struct Case {
    const char* name;
    void (*change)(ZoomedStage&);
    bool resizes;
  };
  const Case cases[] = {
      {"a stroke of paint", [](ZoomedStage&) {}, false},
      {"the zoom going on",
       [](ZoomedStage& s) {
         s.faceAt = {s.faceAt.x - 4, s.faceAt.y, s.faceAt.w + 8, s.faceAt.h + 7};
       },
       true},
      {"a layer below tinted",
       [](ZoomedStage& s) {
         s.underTint = {1, 0.5f, 0.5f, 1};
       },
       true},
      {"the large layer changed",
       [](ZoomedStage& s) {
         s.face->MutablePixels().Set(200, 150, {1, 2, 3, 255});
         s.face->MarkChanged({200, 150, 1, 1});
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZoomedStage stage;
    ASSERT_TRUE(stage.Settle()) << "settled and painting";
    c.change(stage);
    stage.Stroke();
    stage.Frame();
    EXPECT_EQ(stage.renderer->LastFrame().resampled > 0, c.resizes);
    EXPECT_TRUE(stage.Settle()) << "settled again";
    EXPECT_EQ(stage.renderer->Checked().differed, 0);
    EXPECT_GT(stage.renderer->Checked().frames, 3);
  }
}
