#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/render/png_row_filter.h"

using namespace eng;

// The vector filters give the very bytes of the plain ones, from one pixel to rows with a ragged end, on
// random bytes and on a few levels near both ends (where Paeth's distances tie and sums wrap).
TEST(PngRowFilterTest, VectorFiltersMatchThePlainOnes) {
  std::mt19937 rng(11);
  const uint8_t levels[] = {0, 1, 2, 3, 127, 128, 254, 255};
  for (size_t pixels : {1u, 2u, 3u, 4u, 5u, 16u, 33u, 361u}) {
    for (bool fewLevels : {false, true}) {
      const size_t bytes = pixels * 4;
      std::vector<uint8_t> row(bytes), prior(bytes);
      auto byte = [&] { return fewLevels ? levels[rng() % 8] : static_cast<uint8_t>(rng()); };
      for (auto& b : row) b = byte();
      for (auto& b : prior) b = byte();
      for (uint8_t filter = 0; filter <= 4; ++filter) {
        SCOPED_TRACE("filter " + std::to_string(filter) + ", " + std::to_string(pixels) + " pixels" +
                     (fewLevels ? ", a few levels" : ""));
        std::vector<uint8_t> vector(bytes), plain(bytes);
        ASSERT_TRUE(PngRowFilter::Undo(filter, row.data(), prior.data(), vector.data(), bytes));
        ASSERT_TRUE(PngRowFilter::Undo(filter, row.data(), prior.data(), plain.data(), bytes, false));
        EXPECT_EQ(vector, plain);
      }
    }
  }
  std::vector<uint8_t> row(8), out(8);
  EXPECT_FALSE(PngRowFilter::Undo(5, row.data(), row.data(), out.data(), 8));
  EXPECT_FALSE(PngRowFilter::Undo(5, row.data(), row.data(), out.data(), 8, false));
}
