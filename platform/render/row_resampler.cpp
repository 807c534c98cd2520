#include "platform/render/row_resampler.h"

#include <algorithm>
#include <utility>

#include "platform/render/frame_blend.h"
#include "platform/render/tap_table.h"

namespace eng {

using Tap = BilinearRows::Tap;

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

const uint16_t* RowResampler::Weighed(int source, int slot) {
  WeighedRow& r = cache_[slot];
  if (r.source != source) {
    if (cache_[1 - slot].source == source) std::swap(r, cache_[1 - slot]);
    if (r.source != source) {
      r.source = source;
      r.lanes.resize(4 * taps_.size());
      BilinearRows::Premultiply(src_.Row(source) + sourceBegin_, span_, premultiplied_.data());
      BilinearRows::Horizontal(premultiplied_.data(), taps_.data(), static_cast<int>(taps_.size()), r.lanes.data());
    }
  }
  return r.lanes.data();
}

void RowResampler::Row(int row, Rgba8* out) {
  const Tap& ty = (*rows_)[row];
  const uint16_t* top = Weighed(ty.first, 0);
  const uint16_t* bottom = Weighed(ty.second, 1);
  BilinearRows::Vertical(top, bottom, static_cast<int>(taps_.size()), ty.weight, out);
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
  for (int row = area.y; row < area.Bottom(); ++row) {
    rows.Row(row - y, line.data());
    Rgba8* d = dst.Row(row) + area.x;
    if (plain) FrameBlend::BlendRow(d, line.data(), area.w);
    else FrameBlend::BlendRowTinted(d, line.data(), area.w, factors);
  }
}

}  // namespace eng
