#pragma once
#include <vector>

namespace eng {

// Where a picture's part stretched along one axis takes its texture coordinates, so that the GPU's
// bilinear taps land where the CPU's resampler puts them: output pixel centres on source pixel centres,
// and an enlarged part's outer half pixels holding its edge pixel instead of blending in the pixel beyond
// it (a nine-slice's neighbour piece, the next picture of an atlas).
class GpuStretch {
 public:
  // Canvas positions in increasing order, each with its texture coordinate (0..1 across the texture).
  struct Axis {
    std::vector<float> at;
    std::vector<float> coord;
  };
  // The part [fromStart, fromStart + fromSize) of a texture `textureSize` pixels long shown over
  // [outStart, outEnd), `mirrored` for a flipped draw.
  static Axis Along(int fromStart, int fromSize, int textureSize, float outStart, float outEnd, bool mirrored);
};

}  // namespace eng
