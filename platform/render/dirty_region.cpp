/*
 * Marks the grid tiles that added areas touch, then merges marked tiles into rectangles by growing
 * equal column runs downwards. Reset has to come first, as it sets the frame size that areas are
 * clipped to.
 */
#include "platform/render/dirty_region.h"

#include <algorithm>

namespace eng {

void DirtyRegion::Reset(int width, int height) {
  width_ = width;
  height_ = height;
  // Rounds up so a partial tile at the edge counts: width 100 gives 4 columns.
  columns_ = (width + kTile - 1) / kTile;
  rows_ = (height + kTile - 1) / kTile;
  tiles_.assign(static_cast<size_t>(columns_) * rows_, 0);
  any_ = false;
}

void DirtyRegion::Add(const IntRect& area) {
  IntRect r = area.Intersect({0, 0, width_, height_});
  if (r.Empty()) return;
  any_ = true;
  // The end tiles are inclusive, hence the minus one: x 30 with width 4 touches columns 0 and 1.
  const int c0 = r.x / kTile, c1 = (r.Right() - 1) / kTile, t0 = r.y / kTile, t1 = (r.Bottom() - 1) / kTile;
  for (int t = t0; t <= t1; ++t) std::fill_n(tiles_.begin() + static_cast<long>(t) * columns_ + c0, c1 - c0 + 1, 1);
}

void DirtyRegion::AddAll() { Add({0, 0, width_, height_}); }

std::vector<IntRect> DirtyRegion::Rects() const {
  std::vector<IntRect> out;
  if (!any_) return out;
  // Rectangles still growing downwards, by their column run.
  struct Open {
    int c0, c1;
    size_t index;
  };
  std::vector<Open> open, next;
  for (int t = 0; t < rows_; ++t) {
    next.clear();
    const uint8_t* row = tiles_.data() + static_cast<size_t>(t) * columns_;
    for (int c = 0; c < columns_;) {
      if (!row[c]) {
        ++c;
        continue;
      }
      int end = c;
      while (end < columns_ && row[end]) ++end;
      // Only runs from the tile row directly above are open, and both ends must match for a
      // rectangle to grow.
      auto same = std::find_if(open.begin(), open.end(), [&](const Open& o) { return o.c0 == c && o.c1 == end; });
      if (same != open.end()) {
        out[same->index].h += kTile;
        next.push_back(*same);
      } else {
        out.push_back({c * kTile, t * kTile, (end - c) * kTile, kTile});
        next.push_back({c, end, out.size() - 1});
      }
      c = end;
    }
    std::swap(open, next);
  }
  for (IntRect& r : out) r = r.Intersect({0, 0, width_, height_});
  return out;
}

}  // namespace eng
