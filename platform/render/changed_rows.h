#pragma once
#include <cstdint>
#include <vector>

#include "platform/render/image.h"
#include "platform/base/rect.h"

namespace eng {

// Which band of rows of a frame differs from the frame seen last time, found by a hash per row, so a
// window uploads only what changed (nothing at all for a still screen) without keeping a second frame.
class ChangedRows {
 public:
  // The full-width band from the first to the last changed row; empty when nothing changed. The first
  // frame, and any frame of another size, is changed everywhere.
  IntRect Update(const Image& frame);

 private:
  std::vector<uint64_t> hashes_;
  int width_ = 0;
};

}  // namespace eng
