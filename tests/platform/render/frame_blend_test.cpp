#include <gtest/gtest.h>

#include <random>

#include "platform/render/frame_blend.h"
#include "platform/render/scaled_copy_cache.h"

using namespace eng;

// A turned picture looked at only near its rectangle and blended a row at a time draws the very pixels of
// the plain loop over its whole box: at every angle, about the corner, the middle or a point outside,
// tinted, clipped, and at the turns where a row's crossing is a single column.
TEST(FrameBlendTest, TurnedCopyScannedNearItsRectangleDrawsWhatTheWholeBoxDraws) {
  ScaledCopy copy;
  copy.pixels = Image(23, 9);
  std::mt19937 rng(5);
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 23; ++x) {
      const uint8_t a = static_cast<uint8_t>(rng() % 3 == 0 ? 255 : rng() & 255);
      copy.pixels.Set(x, y, {static_cast<uint8_t>(rng() % (a + 1)), static_cast<uint8_t>(rng() % (a + 1)), 0, a});
    }
  const Rect to{31.3f, 27.8f, 23.4f, 9.2f};
  const Vec2 pivots[] = {{0, 0}, {11.7f, 4.6f}, {-6, 30}};
  const Rgba8 tints[] = {{255, 255, 255, 255}, {200, 90, 255, 170}};
  const IntRect clips[] = {{0, 0, 96, 96}, {30, 20, 17, 40}};
  for (float degrees = -360; degrees <= 360; degrees += 7.5f) {
    for (Vec2 pivot : pivots) {
      for (Rgba8 tint : tints) {
        for (IntRect clip : clips) {
          SCOPED_TRACE(testing::Message() << degrees << " degrees about " << pivot.x << "," << pivot.y << ", clip "
                                          << clip.w << "x" << clip.h << ", tint alpha " << int(tint.a));
          Image scanned(96, 96, {40, 60, 80, 255}), whole(96, 96, {40, 60, 80, 255});
          FrameBlend::CopyTurned(scanned.View(), copy, to, pivot, degrees, tint, clip);
          FrameBlend::CopyTurned(whole.View(), copy, to, pivot, degrees, tint, clip, false);
          for (int y = 0; y < 96; ++y)
            for (int x = 0; x < 96; ++x) ASSERT_EQ(scanned.At(x, y), whole.At(x, y)) << x << "," << y;
        }
      }
    }
  }
}
