#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <tuple>
#include <vector>

#include "platform/render/bilinear_rows.h"

using namespace eng;

namespace {

// Pixels with runs of clear and opaque ones among random colours, as art has.
std::vector<Rgba8> Pixels(int n, unsigned seed) {
  // The fixed seed gives the same pixels on each run, so a failure can be repeated.
  std::mt19937 rng(seed);
  std::vector<Rgba8> px(n);
  for (int i = 0; i < n; ++i) {
    auto byte = [&] { return static_cast<uint8_t>(rng() & 255); };
    // A braced list is evaluated from left to right, so the channels draw from the generator in a
    // fixed order.
    px[i] = {byte(), byte(), byte(), byte()};
    if (i % 11 < 3) px[i].a = 0;
    // Set after the clear runs, so opaque wins where the two overlap: pixel 11 is picked by both
    // rules and ends with alpha 255.
    if (i % 13 > 9) px[i].a = 255;
  }
  return px;
}

}  // namespace

// The vector loops give the very bytes of the plain ones, at widths that leave a ragged end and at the
// extreme weights.
TEST(BilinearRowsTest, VectorLoopsMatchThePlainOnes) {
  for (int n : {1, 3, 4, 7, 8, 33, 257}) {
    for (int weight : {0, 1, 128, 255}) {
      SCOPED_TRACE(testing::Message() << n << " pixels, weight " << weight);
      const std::vector<Rgba8> source = Pixels(n, 1 + n);
      std::vector<uint16_t> pre(4 * (n + 1), 7), plainPre(4 * (n + 1), 9);
      BilinearRows::Premultiply(source.data(), n, pre.data());
      BilinearRows::Premultiply(source.data(), n, plainPre.data(), false);
      ASSERT_EQ(pre, plainPre);
      std::vector<uint16_t> wide(4 * (n + 1), 7), plainWide(4 * (n + 1), 9);
      BilinearRows::Widen(source.data(), n, wide.data());
      BilinearRows::Widen(source.data(), n, plainWide.data(), false);
      ASSERT_EQ(wide, plainWide);
      const BilinearRows::Visible seen = BilinearRows::VisibleSpan(source.data(), n);
      const BilinearRows::Visible plainSeen = BilinearRows::VisibleSpan(source.data(), n, false);
      ASSERT_EQ(std::tie(seen.begin, seen.end, seen.opaque, seen.solidBegin, seen.solidEnd),
                std::tie(plainSeen.begin, plainSeen.end, plainSeen.opaque, plainSeen.solidBegin, plainSeen.solidEnd));

      // Taps that stretch, shrink, repeat and clamp at both ends.
      std::mt19937 rng(n * 7 + weight);
      std::vector<BilinearRows::Tap> taps;
      for (int i = 0; i < 2 * n + 5; ++i) {
        int first = static_cast<int>(rng() % n), second = std::min(n - 1, first + 1);
        taps.push_back({first, second, first == second ? 0 : static_cast<int>(rng() % 256)});
      }
      taps.push_back({0, 0, 0});
      taps.push_back({n - 1, n - 1, 0});
      const int columns = static_cast<int>(taps.size());
      std::vector<uint16_t> top(4 * columns), plainTop(4 * columns);
      BilinearRows::Horizontal(pre.data(), taps.data(), columns, top.data());
      BilinearRows::Horizontal(pre.data(), taps.data(), columns, plainTop.data(), false);
      ASSERT_EQ(top, plainTop);

      std::vector<uint16_t> bottom(4 * columns);
      std::reverse_copy(top.begin(), top.end(), bottom.begin());
      std::vector<Rgba8> out(columns), plainOut(columns);
      BilinearRows::Vertical(top.data(), bottom.data(), columns, weight, out.data());
      BilinearRows::Vertical(top.data(), bottom.data(), columns, weight, plainOut.data(), false);
      ASSERT_EQ(out, plainOut);
    }
  }
}

// An opaque white pixel stays itself, a clear one clears, and halfway between two opaque colours is their mean.
TEST(BilinearRowsTest, WeightsRoundToTheExpectedBytes) {
  const std::vector<Rgba8> row{{255, 255, 255, 255}, {0, 0, 0, 0}, {200, 100, 0, 255}, {0, 100, 200, 255}};
  // Premultiplying needs four words for each of the four pixels and four spare ones, 20 in all;
  // three taps need 12.
  std::vector<uint16_t> pre(20), weighed(12);
  BilinearRows::Premultiply(row.data(), 4, pre.data());
  // A weight of 128 out of 256 takes half of each neighbour: 200 and 0 give 100, 100 and 100 stay
  // 100, 0 and 200 give 100.
  const std::vector<BilinearRows::Tap> taps{{0, 0, 0}, {1, 1, 0}, {2, 3, 128}};
  BilinearRows::Horizontal(pre.data(), taps.data(), 3, weighed.data());
  std::vector<Rgba8> out(3);
  // The same row serves as top and bottom, so the weight of 77 must not change anything.
  BilinearRows::Vertical(weighed.data(), weighed.data(), 3, 77, out.data());
  EXPECT_EQ(out[0], (Rgba8{255, 255, 255, 255}));
  EXPECT_EQ(out[1], (Rgba8{0, 0, 0, 0}));
  EXPECT_EQ(out[2], (Rgba8{100, 100, 100, 255}));
}

TEST(BilinearRowsTest, VisibleSpanFindsTheShownColumns) {
  const Rgba8 clear{9, 9, 9, 0}, half{9, 9, 9, 128}, opaque{9, 9, 9, 255};
  struct Case {
    const char* name;
    std::vector<Rgba8> row;
    BilinearRows::Visible expected;
  };
  auto row = [](int n, Rgba8 fill, std::vector<std::pair<int, Rgba8>> set) {
    std::vector<Rgba8> r(n, fill);
    for (auto [i, p] : set) r[i] = p;
    return r;
  };
  const Case cases[] = {
      {"all clear", row(21, clear, {}), {21, 21, true, 21, 21}},
      {"all opaque", row(21, opaque, {}), {0, 21, true, 0, 21}},
      {"one pixel at the end", row(21, clear, {{20, half}}), {20, 21, false, 20, 20}},
      {"one pixel at the start", row(21, clear, {{0, opaque}}), {0, 1, true, 0, 1}},
      {"opaque run with a clear gap", row(19, clear, {{5, opaque}, {7, opaque}}), {5, 8, false, 5, 6}},
      {"half pixel in the tail", row(18, opaque, {{17, half}}), {0, 18, false, 0, 17}},
      {"half pixel in the body", row(40, opaque, {{0, clear}, {39, clear}, {12, half}}), {1, 39, false, 13, 39}},
      {"almost opaque pixel in the body", row(24, opaque, {{12, {9, 9, 9, 254}}}), {0, 24, false, 0, 12}},
      // Runs that start and end inside a group of four and across groups; the longer one wins, the first of
      // two equal ones.
      {"two runs, the second longer",
       row(30, half, {{2, opaque}, {3, opaque}, {9, opaque}, {10, opaque}, {11, opaque}}),
       {0, 30, false, 9, 12}},
      {"two equal runs",
       row(26, half, {{5, opaque}, {6, opaque}, {7, opaque}, {17, opaque}, {18, opaque}, {19, opaque}}),
       {0, 26, false, 5, 8}},
      {"run to the end",
       row(23, half,
           {{14, opaque},
            {15, opaque},
            {16, opaque},
            {17, opaque},
            {18, opaque},
            {19, opaque},
            {20, opaque},
            {21, opaque},
            {22, opaque}}),
       {0, 23, false, 14, 23}},
  };
  for (const Case& c : cases) {
    for (bool vectorised : {true, false}) {
      SCOPED_TRACE(testing::Message() << c.name << (vectorised ? ", vector" : ", plain"));
      BilinearRows::Visible v = BilinearRows::VisibleSpan(c.row.data(), static_cast<int>(c.row.size()), vectorised);
      EXPECT_EQ(v.begin, c.expected.begin);
      EXPECT_EQ(v.end, c.expected.end);
      EXPECT_EQ(v.opaque, c.expected.opaque);
      EXPECT_EQ(v.solidBegin, c.expected.solidBegin);
      EXPECT_EQ(v.solidEnd, c.expected.solidEnd);
    }
  }
}
