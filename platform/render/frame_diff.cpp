#include "platform/render/frame_diff.h"

#include <algorithm>

#include "platform/render/scaled_copy_cache.h"

namespace eng {
namespace {

// Which of `order` (indices into the last frame, in this frame's drawing order) keep their order: a
// longest increasing run, marked true.
std::vector<bool> KeptInOrder(const std::vector<int>& order) {
  const int n = static_cast<int>(order.size());
  std::vector<int> tails, tail_at, parent(n, -1);
  for (int i = 0; i < n; ++i) {
    auto it = std::lower_bound(tails.begin(), tails.end(), order[i]);
    const int length = static_cast<int>(it - tails.begin());
    if (it == tails.end()) {
      tails.push_back(order[i]);
      tail_at.push_back(i);
    } else {
      *it = order[i];
      tail_at[length] = i;
    }
    parent[i] = length > 0 ? tail_at[length - 1] : -1;
  }
  std::vector<bool> kept(n, false);
  for (int i = tail_at.empty() ? -1 : tail_at.back(); i >= 0; i = parent[i]) kept[i] = true;
  return kept;
}

// A resized copy drawn again at another place, with the same pixels: the copy this frame draws shows what
// the last frame's did.
bool MovedCopy(const DrawCommand& now, const DrawCommand& old) {
  return now.kind == DrawCommand::Kind::Copy && old.kind == DrawCommand::Kind::Copy && now.copy &&
         now.texture_id == old.texture_id && now.texture_version == old.texture_version && now.from == old.from &&
         now.copy_w == old.copy_w && now.copy_h == old.copy_h && now.window == old.window && now.flipX == old.flipX &&
         now.flipY == old.flipY && now.tint.a > 0;
}

// The pixels a draw of `copy` really touches: its visible columns, gathered over each band of rows as tall
// as the region's tiles, inside the draw's bounds.
void AddVisible(const DrawCommand& draw, const ScaledCopy& copy, DirtyRegion& dirty) {
  const int x0 = draw.at.x + draw.window.x, y0 = draw.at.y + draw.window.y;
  const int first = std::max(0, draw.bounds.y - y0);
  const int last = std::min(static_cast<int>(copy.rows.size()), draw.bounds.Bottom() - y0);
  int bandTop = first, begin = 1 << 30, end = -(1 << 30);
  auto flush = [&](int bandEnd) {
    if (end > begin)
      dirty.Add(IntRect{x0 + begin, y0 + bandTop, end - begin, bandEnd - bandTop}.Intersect(draw.bounds));
    begin = 1 << 30, end = -(1 << 30);
    bandTop = bandEnd;
  };
  for (int j = first; j < last; ++j) {
    if (j > first && (y0 + j) % DirtyRegion::kTile == 0) flush(j);
    const ScaledCopy::Span& span = copy.rows[j];
    if (span.end > span.begin) begin = std::min(begin, span.begin), end = std::max(end, span.end);
  }
  flush(last);
}

}  // namespace

IntRect FrameDiff::ChangedArea(const DrawCommand& draw, uint64_t version) {
  if (!draw.texture) return draw.bounds;
  const IntRect changed = draw.texture->ChangedSince(version).Intersect(draw.from);
  if (changed.Empty()) return {};
  IntRect area;
  switch (draw.kind) {
    case DrawCommand::Kind::CopyStraight:
      area = {draw.at.x + changed.x - draw.from.x, draw.at.y + changed.y - draw.from.y, changed.w, changed.h};
      break;
    case DrawCommand::Kind::Copy: {
      IntRect out = ScaledCopyCache::OutputArea(changed, draw.from, draw.copy_w, draw.copy_h, draw.flipX, draw.flipY);
      area = {draw.at.x + out.x, draw.at.y + out.y, out.w, out.h};
      break;
    }
    default:
      area = draw.bounds;
  }
  return area.Intersect(draw.bounds);
}

DrawIndex FrameDiff::Index(const std::vector<DrawCommand>& draws) {
  DrawIndex index;
  index.reserve(draws.size());
  for (size_t i = 0; i < draws.size(); ++i) index.emplace(DrawKey{draws[i].drawer, draws[i].sequence}, i);
  return index;
}

void FrameDiff::Compare(const std::vector<DrawCommand>& before, const std::vector<DrawCommand>& now,
                        DirtyRegion& dirty) {
  Compare(before, Index(before), now, dirty);
}

void FrameDiff::Compare(const std::vector<DrawCommand>& before, const DrawIndex& earlier,
                        const std::vector<DrawCommand>& now, DirtyRegion& dirty) {
  std::vector<bool> paired(before.size(), false);
  // The unchanged pairs, in this frame's order, by their index in the last frame.
  std::vector<int> order, order_now;
  for (int i = 0; i < static_cast<int>(now.size()); ++i) {
    const DrawCommand& d = now[i];
    auto it = earlier.find({d.drawer, d.sequence});
    if (it == earlier.end() || paired[it->second]) {
      dirty.Add(d.bounds);
      continue;
    }
    const DrawCommand& old = before[it->second];
    paired[it->second] = true;
    if (!d.SameLook(old)) {
      if (MovedCopy(d, old)) {
        AddVisible(d, *d.copy, dirty);
        AddVisible(old, *d.copy, dirty);
      } else {
        dirty.Add(d.bounds);
        dirty.Add(old.bounds);
      }
      continue;
    }
    if (d.texture_version != old.texture_version) dirty.Add(ChangedArea(d, old.texture_version));
    order.push_back(static_cast<int>(it->second));
    order_now.push_back(i);
  }
  for (size_t j = 0; j < before.size(); ++j)
    if (!paired[j]) dirty.Add(before[j].bounds);
  // Draws that changed places in the order: both places.
  const std::vector<bool> kept = KeptInOrder(order);
  for (size_t k = 0; k < order.size(); ++k)
    if (!kept[k]) {
      dirty.Add(before[order[k]].bounds);
      dirty.Add(now[order_now[k]].bounds);
    }
}

}  // namespace eng
