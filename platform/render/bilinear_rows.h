#pragma once
#include <cstdint>

#include "platform/render/pixel_view.h"

namespace eng {

// The row loops of a bilinear resize in fixed point. Source pixels are premultiplied into four 16-bit lanes,
// each source row is weighed into the output columns (weights out of 256), and two such rows give an
// output row, rounded:
//   out = (H[top]·(256 − wy) + H[bottom]·wy + 32768) >> 16,  H = P[first]·(256 − wx) + P[second]·wx
// A source row is weighed once for every output row that samples it. Every loop has a vector version
// (SSE2 or NEON) and a plain one; both give the same bytes, and `vectorised` false takes the plain one.
class BilinearRows {
 public:
  // Where one output column (or row) samples: two source pixels and the weight of the second, 0..255.
  // Either `second` is `first` + 1 or the weight is 0.
  struct Tap {
    int first, second, weight;
  };

  // Where output `out` of `outSize` samples a span of `fromSize` source pixels from `fromStart` (pixel
  // centres line up; clamped at the ends of the span; `mirrored` counts the output from the other end).
  static Tap TapFor(int out, int outSize, int fromStart, int fromSize, bool mirrored);

  // `n` straight pixels premultiplied into 4·n lanes (r, g, b, a), and one clear pixel after them (a tap at
  // the last pixel reads its neighbour with weight 0).
  static void Premultiply(const Rgba8* src, int n, uint16_t* out, bool vectorised = true);
  // `n` pixels widened into 4·n lanes as they are (a frame whose alpha is not looked at), with a clear pixel
  // after them.
  static void Widen(const Rgba8* src, int n, uint16_t* out, bool vectorised = true);
  // `n` output columns of a premultiplied row, 4 lanes each; the taps index pixels of `row`.
  static void Horizontal(const uint16_t* row, const Tap* taps, int n, uint16_t* out, bool vectorised = true);
  // `n` output pixels from two weighed rows: top·(256 − weight) + bottom·weight, rounded.
  static void Vertical(const uint16_t* top, const uint16_t* bottom, int n, int weight, Rgba8* out,
                       bool vectorised = true);

  // The visible columns [begin, end) of a row (alpha above 0), whether all of them are opaque, and the
  // longest run of opaque columns [solidBegin, solidEnd) (the first of equal ones; empty at `begin` when
  // there is none). An invisible row gives begin = end = n.
  struct Visible {
    int begin, end;
    bool opaque;
    int solidBegin, solidEnd;
  };
  static Visible VisibleSpan(const Rgba8* row, int n, bool vectorised = true);
};

}  // namespace eng
