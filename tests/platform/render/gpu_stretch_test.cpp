#include "platform/render/gpu_stretch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/render/bilinear_rows.h"

namespace eng {
namespace {

// Where the GPU's bilinear filter samples (in source pixels, 0 at the first pixel's centre) at canvas
// position `x`: the texture coordinate interpolated between the axis's vertices, clamped at the texture's
// ends as the GPU clamps.
double GpuSample(const GpuStretch::Axis& axis, int textureSize, double x) {
  size_t piece = 0;
  while (piece + 2 < axis.at.size() && x > axis.at[piece + 1]) ++piece;
  const double a = axis.at[piece], b = axis.at[piece + 1];
  const double t = b > a ? (x - a) / (b - a) : 0;
  const double coord = axis.coord[piece] + t * (axis.coord[piece + 1] - axis.coord[piece]);
  return std::clamp(coord * textureSize - 0.5, 0.0, textureSize - 1.0);
}

// Every output pixel of a stretched part samples where the CPU's resampler samples it, and never beyond
// the part: a nine-slice's pieces, enlarged, must not blend in their neighbours' edge pixels.
TEST(GpuStretchTest, OutputPixelsSampleWhereTheCpuResamplerDoes) {
  struct Case {
    const char* what;
    int fromStart, fromSize, textureSize, outStart, outSize;
    bool mirrored;
  };
  const Case cases[] = {
      {"a panel's middle enlarged", 92, 456, 640, 156, 1128, false},
      {"a corner piece at the texture's start, enlarged", 0, 92, 640, 10, 150, false},
      {"a corner piece at the texture's end, enlarged", 550, 90, 640, 1286, 135, false},
      {"a part shrunk", 100, 200, 640, 0, 50, false},
      {"a part at its own size", 550, 90, 640, 1286, 90, false},
      {"a mirrored part enlarged", 10, 20, 64, -7, 77, true},
      {"a whole picture enlarged", 0, 95, 95, 0, 182, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const GpuStretch::Axis axis = GpuStretch::Along(c.fromStart, c.fromSize, c.textureSize, float(c.outStart),
                                                    float(c.outStart + c.outSize), c.mirrored);
    ASSERT_GE(axis.at.size(), 2u);
    EXPECT_FLOAT_EQ(axis.at.front(), float(c.outStart));
    EXPECT_FLOAT_EQ(axis.at.back(), float(c.outStart + c.outSize));
    for (int k = 0; k < c.outSize; ++k) {
      const BilinearRows::Tap tap = BilinearRows::TapFor(k, c.outSize, c.fromStart, c.fromSize, c.mirrored);
      const double cpu = tap.first + (tap.second - tap.first) * tap.weight / 256.0;
      const double gpu = GpuSample(axis, c.textureSize, c.outStart + k + 0.5);
      // The CPU rounds its weights to 1/256.
      ASSERT_NEAR(gpu, cpu, 1.0 / 256 + 1e-4) << "output pixel " << k;
      ASSERT_GE(gpu, c.fromStart - 1e-4) << "output pixel " << k;
      ASSERT_LE(gpu, c.fromStart + c.fromSize - 1 + 1e-4) << "output pixel " << k;
    }
  }
}

}  // namespace
}  // namespace eng
