#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "platform/render/pixel_swizzle.h"

using namespace eng;

// The masks of the window formats SDL reports: each gives the order its bytes need, and an RGBA pixel lands
// with its colour in the right bytes and its spare or alpha byte opaque.
TEST(PixelSwizzleTest, WindowFormatsGetTheirOwnByteOrder) {
  struct Case {
    const char* name;
    uint32_t r, g, b;
    uint32_t wanted;  // {r 0x11, g 0x22, b 0x33, a 0x44} as the window's pixel
  } cases[] = {
      {"XRGB8888 (X11, most windows)", 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF112233},
      {"ABGR8888 (RGBA in memory)", 0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF332211},
      {"RGBX8888", 0xFF000000, 0x00FF0000, 0x0000FF00, 0x112233FF},
      {"BGRA8888", 0x0000FF00, 0x00FF0000, 0xFF000000, 0x332211FF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PixelSwizzle::Order order;
    ASSERT_TRUE(PixelSwizzle::OrderFor(4, c.r, c.g, c.b, order));
    const std::vector<Rgba8> row(5, {0x11, 0x22, 0x33, 0x44});
    std::vector<uint32_t> out(5);
    PixelSwizzle::Row(row.data(), 5, order, out.data());
    EXPECT_EQ(out, std::vector<uint32_t>(5, c.wanted));
  }
  PixelSwizzle::Order order;
  EXPECT_FALSE(PixelSwizzle::OrderFor(2, 0xF800, 0x07E0, 0x001F, order)) << "16-bit";
  EXPECT_FALSE(PixelSwizzle::OrderFor(4, 0x3FF00000, 0x000FFC00, 0x000003FF, order)) << "10 bits a channel";
  EXPECT_FALSE(PixelSwizzle::OrderFor(4, 0xFF, 0xFF, 0xFF00, order)) << "two channels in one byte";
}

// The vector loop writes the very words of the plain one, at widths that leave a ragged end.
TEST(PixelSwizzleTest, VectorLoopMatchesThePlainOne) {
  std::mt19937 rng(3);
  for (int n : {1, 3, 4, 5, 16, 37, 720}) {
    std::vector<Rgba8> row(n);
    for (Rgba8& p : row)
      p = {static_cast<uint8_t>(rng()), static_cast<uint8_t>(rng()), static_cast<uint8_t>(rng()),
           static_cast<uint8_t>(rng())};
    for (PixelSwizzle::Order order : {PixelSwizzle::Order{16, 8, 0, 24}, PixelSwizzle::Order{24, 16, 8, 0}}) {
      SCOPED_TRACE(testing::Message() << n << " pixels, red at bit " << order.r);
      std::vector<uint32_t> fast(n + 1, 7), plain(n + 1, 7);
      PixelSwizzle::Row(row.data(), n, order, fast.data());
      PixelSwizzle::Row(row.data(), n, order, plain.data(), false);
      EXPECT_EQ(fast, plain);
      EXPECT_EQ(fast[n], 7u) << "wrote past the row";
      // In place, as rows are turned round inside the window's own pixels.
      std::vector<Rgba8> turned = row;
      PixelSwizzle::Row(turned.data(), n, order, reinterpret_cast<uint32_t*>(turned.data()));
      EXPECT_EQ(0, std::memcmp(turned.data(), fast.data(), 4 * n));
    }
  }
}
