#include <gtest/gtest.h>

#include <random>

#include "platform/base/worker_pool.h"
#include "platform/render/window_picture.h"

using namespace eng;

namespace {

Image Noise(int w, int h, unsigned seed) {
  std::mt19937 rng(seed);
  Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      img.Set(x, y, {static_cast<uint8_t>(rng()), static_cast<uint8_t>(rng()), static_cast<uint8_t>(rng()), 255});
  return img;
}

}  // namespace

// At half size every pixel is the rounded mean of the four canvas pixels under it.
TEST(WindowPictureTest, HalfSizeAveragesEachSquareOfFour) {
  Image canvas(8, 4, {0, 0, 0, 255});
  canvas.Set(2, 0, {255, 100, 3, 255});
  canvas.Set(3, 1, {1, 100, 0, 255});
  WindowPicture picture;
  ASSERT_TRUE(picture.Resize(8, 4, 4, 2));
  picture.Update(canvas.View(), {{0, 0, 4, 2}}, WorkerPool::Shared());
  EXPECT_EQ(picture.Pixels().At(1, 0), (Rgba8{64, 50, 1, 255}));
  EXPECT_EQ(picture.Pixels().At(0, 0), (Rgba8{0, 0, 0, 255}));
  EXPECT_FALSE(picture.Resize(8, 4, 4, 2));
}

// Remaking only the area a change reaches gives the picture made afresh from the changed canvas, at half
// size and at sizes that do not divide the canvas.
TEST(WindowPictureTest, RemakingTheReachedAreaEqualsMakingItAfresh) {
  for (auto [w, h] : {std::pair{60, 90}, std::pair{47, 71}, std::pair{13, 100}}) {
    SCOPED_TRACE(testing::Message() << w << "x" << h);
    Image canvas = Noise(120, 180, 3);
    WindowPicture kept;
    kept.Resize(120, 180, w, h);
    kept.Update(canvas.View(), {{0, 0, w, h}}, WorkerPool::Shared());
    const IntRect changed{37, 51, 23, 9};
    canvas.Fill(changed, {250, 10, 90, 255});
    kept.Update(canvas.View(), {kept.Area(changed)}, WorkerPool::Shared());

    WindowPicture fresh;
    fresh.Resize(120, 180, w, h);
    fresh.Update(canvas.View(), {{0, 0, w, h}}, WorkerPool::Shared());
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) ASSERT_EQ(kept.Pixels().At(x, y), fresh.Pixels().At(x, y)) << x << "," << y;
  }
}
