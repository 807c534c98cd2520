#pragma once
#include <cstdint>
#include <vector>

#include "platform/base/rect.h"

namespace eng {

// The parts of a frame that must be drawn again, kept as a grid of small tiles: any number of changed
// rectangles cost the same, and the tiles come back as a few rectangles for drawing and uploading.
class DirtyRegion {
 public:
  static constexpr int kTile = 32;

  // A frame of this size with nothing to draw again.
  void Reset(int width, int height);
  void Add(const IntRect& area);
  void AddAll();
  bool Empty() const { return !any_; }

  // Disjoint rectangles (clipped to the frame) covering every dirty tile; a run of tiles that repeats on
  // the rows below makes one taller rectangle.
  std::vector<IntRect> Rects() const;

 private:
  int width_ = 0, height_ = 0, columns_ = 0, rows_ = 0;
  std::vector<uint8_t> tiles_;
  bool any_ = false;
};

}  // namespace eng
