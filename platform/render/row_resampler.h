#pragma once
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/render/bilinear_rows.h"
#include "platform/render/pixel_view.h"
#include "platform/render/tap_table.h"

namespace eng {

// The rows of a picture's part resized by the bilinear filter, over a range of output columns, one row at a
// time: each source row is premultiplied and weighed into the columns once and the two latest are kept, so
// output rows that sample the same source rows cost one vertical pass. A resized copy is made of these rows,
// and a picture still changing size is drawn from them without keeping a copy: both give the same bytes.
class RowResampler {
 public:
  // Output columns [column_begin, column_end) of `from` (inside `src`) resized to `width` x `height`, as far
  // as their taps reach into `changed` (source pixels).
  RowResampler(ConstPixelView src, IntRect from, int width, int height, bool flipX, bool flipY, int column_begin,
               int column_end, IntRect changed);

  // The output columns [Begin, End) the rows are written for (none when the change reaches no column).
  int Begin() const { return begin_; }
  int End() const { return end_; }
  bool Empty() const { return end_ <= begin_; }
  // Whether output row `row`'s taps reach into the change.
  bool Reaches(int row) const;
  // Writes columns [Begin, End) of output row `row` to out[0 .. End − Begin).
  void Row(int row, Rgba8* out);
  // Writes only the part [first, second) of out[0 .. End − Begin) that is not clear, and returns it.
  std::pair<int, int> VisibleRow(int row, Rgba8* out);

  // Draws the `window` (output pixels) of `from` of `src` resized to `width` x `height`, the resized picture's
  // top-left pixel at (x, y), tinted, inside `clip`: the very pixels FrameBlend::Copy draws from a copy of it.
  static void Draw(PixelView dst, ConstPixelView src, IntRect from, int width, int height, bool flipX, bool flipY,
                   IntRect window, int x, int y, Rgba8 tint, IntRect clip);

 private:
  struct WeighedRow {
    int source = -1;
    // The columns [begin, end) weighed; the others are clear.
    int begin = 0, end = 0;
    std::vector<uint16_t> lanes;
  };
  WeighedRow& Weighed(int source, int slot);
  // Clears the lanes of [begin, end) outside the weighed columns, which then take them in.
  static void Clear(WeighedRow& r, int begin, int end);
  ConstPixelView src_;
  IntRect from_, changed_;
  std::shared_ptr<const TapTable> rows_;
  int begin_ = 0, end_ = 0, sourceBegin_ = 0, span_ = 0;
  std::vector<BilinearRows::Tap> taps_;
  std::vector<uint16_t> premultiplied_;
  WeighedRow cache_[2];
};

}  // namespace eng
