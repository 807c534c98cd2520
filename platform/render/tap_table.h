#pragma once
#include <memory>
#include <mutex>
#include <vector>

#include "platform/render/bilinear_rows.h"

namespace eng {

// Where every output column (or row) of one resize samples: BilinearRows::TapFor for each output of a size,
// worked out once and shared by every band and frame that resizes to that size.
class TapTable {
 public:
  using Tap = BilinearRows::Tap;

  TapTable(int outSize, int fromStart, int fromSize, bool mirrored);
  int Size() const { return static_cast<int>(taps_.size()); }
  const Tap& operator[](int out) const { return taps_[out]; }
  const Tap* Data() const { return taps_.data(); }

  // The table of this size, from the tables made lately (the sizes a zoom shows come and go; a settled one
  // stays). Safe on several threads at once.
  static std::shared_ptr<const TapTable> For(int outSize, int fromStart, int fromSize, bool mirrored);

 private:
  std::vector<Tap> taps_;
};

}  // namespace eng
