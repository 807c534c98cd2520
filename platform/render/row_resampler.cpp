#include "platform/render/row_resampler.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/render/frame_blend.h"
#include "platform/render/tap_table.h"

namespace eng {

using Tap = BilinearRows::Tap;

namespace {

// The columns [first, second) from the first pixel of the row with alpha to the last one (empty when none).
std::pair<int, int> VisibleColumns(const Rgba8* row, int n) {
  // Two pixels at a time: both alphas clear.
  constexpr uint64_t kAlphas = 0xFF000000FF000000ull;
  auto clearPair = [&](int i) {
    uint64_t two;
    std::memcpy(&two, row + i, sizeof two);
    return (two & kAlphas) == 0;
  };
  int begin = 0, end = n;
  while (begin + 2 <= end && clearPair(begin)) begin += 2;
  while (begin < end && row[begin].a == 0) ++begin;
  while (end - 2 >= begin && clearPair(end - 2)) end -= 2;
  while (end > begin && row[end - 1].a == 0) --end;
  return {begin, end};
}

}  // namespace

RowResampler::RowResampler(ConstPixelView src, IntRect from, int width, int height, bool flipX, bool flipY,
                           int column_begin, int column_end, IntRect changed)
    : src_(src), from_(from), changed_(changed.Intersect(from)) {
  begin_ = column_end;
  end_ = column_begin;
  if (changed_.Empty() || width <= 0 || height <= 0) return;
  rows_ = TapTable::For(height, from.y, from.h, flipY);
  const std::shared_ptr<const TapTable> columns = TapTable::For(width, from.x, from.w, flipX);
  // The columns whose taps reach into the change, and the source columns they read.
  column_begin = std::max(column_begin, 0);
  column_end = std::min(column_end, width);
  taps_.resize(std::max(0, column_end - column_begin));
  int src_x0 = from.Right(), src_x1 = from.x;
  for (int i = column_begin; i < column_end; ++i) {
    const Tap t = (*columns)[i];
    taps_[i - column_begin] = t;
    if (t.second >= changed_.x && t.first < changed_.Right()) {
      begin_ = std::min(begin_, i), end_ = std::max(end_, i + 1);
      src_x0 = std::min({src_x0, t.first, t.second});
      src_x1 = std::max({src_x1, t.first + 1, t.second + 1});
    }
  }
  if (Empty()) return;
  sourceBegin_ = src_x0;
  span_ = src_x1 - src_x0;
  taps_.erase(taps_.begin() + (end_ - column_begin), taps_.end());
  taps_.erase(taps_.begin(), taps_.begin() + (begin_ - column_begin));
  for (Tap& t : taps_) t.first -= src_x0, t.second -= src_x0;
  premultiplied_.resize(4 * (static_cast<size_t>(span_) + 1));
}

bool RowResampler::Reaches(int row) const {
  const Tap& ty = (*rows_)[row];
  return ty.second >= changed_.y && ty.first < changed_.Bottom();
}

RowResampler::WeighedRow& RowResampler::Weighed(int source, int slot) {
  WeighedRow& r = cache_[slot];
  if (r.source != source) {
    if (cache_[1 - slot].source == source) std::swap(r, cache_[1 - slot]);
    if (r.source != source) {
      r.source = source;
      r.lanes.resize(4 * taps_.size());
      // Only the columns whose taps read a visible pixel are weighed: the others are clear in every lane.
      const Rgba8* pixels = src_.Row(source) + sourceBegin_;
      const std::pair<int, int> visible = VisibleColumns(pixels, span_);
      const int visibleBegin = visible.first, visibleEnd = visible.second;
      // A tap reads a visible pixel when its second one is not left of them and its first not right of them;
      // the taps run one way along the row, so those are one run of them.
      const Tap* taps = taps_.data();
      const int n = static_cast<int>(taps_.size());
      if (n > 0 && taps[0].first > taps[n - 1].first) {
        r.begin = static_cast<int>(
            std::partition_point(taps, taps + n, [&](const Tap& t) { return t.first >= visibleEnd; }) - taps);
        r.end = static_cast<int>(
            std::partition_point(taps, taps + n, [&](const Tap& t) { return t.second >= visibleBegin; }) - taps);
      } else {
        r.begin = static_cast<int>(
            std::partition_point(taps, taps + n, [&](const Tap& t) { return t.second < visibleBegin; }) - taps);
        r.end = static_cast<int>(
            std::partition_point(taps, taps + n, [&](const Tap& t) { return t.first < visibleEnd; }) - taps);
      }
      if (visibleBegin >= visibleEnd) r.begin = r.end = 0;
      if (r.begin < r.end) {
        // The taps there read one clear pixel at most either side of the visible ones.
        const int first = std::max(0, visibleBegin - 1), last = std::min(span_, visibleEnd + 1);
        BilinearRows::Premultiply(pixels + first, last - first, premultiplied_.data() + 4 * first);
        BilinearRows::Horizontal(premultiplied_.data(), taps_.data() + r.begin, r.end - r.begin,
                                 r.lanes.data() + 4 * r.begin);
      }
    }
  }
  return r;
}

void RowResampler::Clear(WeighedRow& r, int begin, int end) {
  if (r.begin >= r.end) r.begin = r.end = begin;
  std::fill(r.lanes.begin() + 4 * begin, r.lanes.begin() + 4 * std::max(begin, std::min(end, r.begin)), uint16_t{0});
  std::fill(r.lanes.begin() + 4 * std::min(end, std::max(begin, r.end)), r.lanes.begin() + 4 * end, uint16_t{0});
  r.begin = std::min(r.begin, begin), r.end = std::max(r.end, end);
}

std::pair<int, int> RowResampler::VisibleRow(int row, Rgba8* out) {
  const Tap& ty = (*rows_)[row];
  WeighedRow& top = Weighed(ty.first, 0);
  // A row that samples one source row reads it twice (weighing it again would move it out of `top`).
  WeighedRow& bottom = ty.second == ty.first ? top : Weighed(ty.second, 1);
  const bool topShows = top.begin < top.end, bottomShows = bottom.begin < bottom.end;
  if (!topShows && !bottomShows) return {0, 0};
  const int begin = std::min(topShows ? top.begin : bottom.begin, bottomShows ? bottom.begin : top.begin);
  const int end = std::max(topShows ? top.end : bottom.end, bottomShows ? bottom.end : top.end);
  Clear(top, begin, end);
  Clear(bottom, begin, end);
  BilinearRows::Vertical(top.lanes.data() + 4 * begin, bottom.lanes.data() + 4 * begin, end - begin, ty.weight,
                         out + begin);
  return {begin, end};
}

void RowResampler::Row(int row, Rgba8* out) {
  const auto [begin, end] = VisibleRow(row, out);
  std::fill(out, out + begin, Rgba8{});
  std::fill(out + end, out + taps_.size(), Rgba8{});
}

void RowResampler::Draw(PixelView dst, ConstPixelView src, IntRect from, int width, int height, bool flipX, bool flipY,
                        IntRect window, int x, int y, Rgba8 tint, IntRect clip) {
  from = from.Intersect(src.Bounds());
  const IntRect area = IntRect{x + window.x, y + window.y, window.w, window.h}.Intersect(clip).Intersect(dst.Bounds());
  if (area.Empty() || from.Empty()) return;
  RowResampler rows(src, from, width, height, flipX, flipY, area.x - x, area.Right() - x, from);
  if (rows.Empty()) return;
  const bool plain = tint == Rgba8{255, 255, 255, 255};
  const Rgba8 factors = FrameBlend::Factors(tint);
  static thread_local std::vector<Rgba8> line;
  line.resize(area.w);
  // Clear pixels of the resized row are clear in every lane, so blending the whole row touches only what a
  // copy's visible span would.
  const int skipped = rows.Begin() - (area.x - x);
  for (int row = area.y; row < area.Bottom(); ++row) {
    const auto [begin, end] = rows.VisibleRow(row - y, line.data());
    if (begin >= end) continue;
    Rgba8* d = dst.Row(row) + area.x + skipped + begin;
    if (plain) FrameBlend::BlendRow(d, line.data() + begin, end - begin);
    else FrameBlend::BlendRowTinted(d, line.data() + begin, end - begin, factors);
  }
}

}  // namespace eng
