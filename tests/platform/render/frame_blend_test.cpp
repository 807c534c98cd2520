#include <gtest/gtest.h>

#include <random>
#include <vector>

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

// The vector row loops give the very bytes of the plain ones: every kind of row, at lengths around the
// vector widths, from unaligned starts, over clear, opaque and part-covered pixels, with and without a tint.
TEST(FrameBlendTest, VectorRowLoopsMatchThePlainOnes) {
  enum Kind { kPremultiplied, kTinted, kStraight };
  struct Case {
    const char* name;
    Kind kind;
    Rgba8 tint;
  } cases[] = {
      {"premultiplied", kPremultiplied, {255, 255, 255, 255}},
      {"premultiplied, tinted", kTinted, {200, 90, 255, 170}},
      {"premultiplied, tint without alpha", kTinted, {255, 255, 255, 0}},
      {"straight", kStraight, {255, 255, 255, 255}},
      {"straight, tinted", kStraight, {30, 255, 140, 220}},
  };
  std::mt19937 rng(17);
  auto byte = [&] { return static_cast<uint8_t>(rng() & 255); };
  for (const Case& c : cases) {
    for (int n : {0, 1, 3, 4, 5, 7, 8, 9, 15, 16, 17, 31, 33, 260}) {
      for (int offset : {0, 1, 3}) {
        SCOPED_TRACE(testing::Message() << c.name << ", " << n << " pixels from pixel " << offset);
        // Runs of clear and opaque pixels, whole groups of them, among part-covered ones.
        std::vector<Rgba8> source(n + offset);
        for (int i = 0; i < n + offset; ++i) {
          const int group = i / 8 % 4;
          const uint8_t a = group == 0 ? 0 : group == 1 ? 255 : i % 5 == 0 ? 0 : i % 5 == 1 ? 255 : byte();
          source[i] = {byte(), byte(), byte(), a};
          // A premultiplied colour is never above its alpha.
          if (c.kind != kStraight)
            source[i] = {static_cast<uint8_t>(source[i].r % (a + 1)), static_cast<uint8_t>(source[i].g % (a + 1)),
                         static_cast<uint8_t>(source[i].b % (a + 1)), a};
        }
        std::vector<Rgba8> fast(n + offset + 1);
        for (Rgba8& p : fast) p = {byte(), byte(), byte(), byte()};
        std::vector<Rgba8> plain = fast;
        for (bool vectorised : {true, false}) {
          Rgba8* d = (vectorised ? fast : plain).data() + offset;
          const Rgba8* s = source.data() + offset;
          if (c.kind == kPremultiplied) FrameBlend::BlendRow(d, s, n, vectorised);
          if (c.kind == kTinted) FrameBlend::BlendRowTinted(d, s, n, FrameBlend::Factors(c.tint), vectorised);
          if (c.kind == kStraight) FrameBlend::BlendRowStraight(d, s, n, c.tint, vectorised);
        }
        ASSERT_EQ(fast, plain);
      }
    }
  }
}
