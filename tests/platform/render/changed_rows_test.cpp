/*
 * Feeds one ChangedRows a sequence of frames; each Update is judged against the frame given before
 * it, so the order of calls matters.
 */
#include <gtest/gtest.h>

#include "platform/render/changed_rows.h"

using eng::ChangedRows;
using eng::Image;
using eng::IntRect;
using eng::Rgba8;

TEST(ChangedRows, FindsTheBandOfChangedRowsAndNothingForAStillFrame) {
  Image frame(64, 48, Rgba8{10, 20, 30, 255});
  ChangedRows rows;
  EXPECT_EQ(rows.Update(frame), (IntRect{0, 0, 64, 48})) << "the first frame is all new";
  EXPECT_TRUE(rows.Update(frame).Empty()) << "a still frame uploads nothing";
  frame.Set(5, 7, Rgba8{11, 20, 30, 255});
  frame.Set(63, 30, Rgba8{10, 20, 30, 254});
  // Rows 7 to 30 inclusive make 24, at full width.
  EXPECT_EQ(rows.Update(frame), (IntRect{0, 7, 64, 24}));
  EXPECT_TRUE(rows.Update(frame).Empty());
  Image other(32, 48);
  EXPECT_EQ(rows.Update(other), (IntRect{0, 0, 32, 48})) << "a new size is all new";
}
