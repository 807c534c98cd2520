#include "platform/render/frame_blend.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#elif defined(__ARM_NEON)
#include <arm_neon.h>
#endif

#include "platform/render/blend_kernels.h"

namespace eng {
namespace {

constexpr uint8_t Mul(uint32_t a, uint32_t b) { return BlendKernels::Mul(a, b); }

uint8_t OverByte(uint32_t d, uint32_t s, uint32_t k) {
  // The clamp matters only when a source channel exceeds its alpha; otherwise the sum stays within
  // 255. With d 200, s 100 and k 155 the result is 100 + 122 = 222.
  return static_cast<uint8_t>(std::min<uint32_t>(255, s + Mul(d, k)));
}

Rgba8 Over(Rgba8 d, Rgba8 s) {
  uint32_t k = 255 - s.a;
  return {OverByte(d.r, s.r, k), OverByte(d.g, s.g, k), OverByte(d.b, s.b, k), OverByte(d.a, s.a, k)};
}

Rgba8 Scale(Rgba8 s, Rgba8 f) { return {Mul(s.r, f.r), Mul(s.g, f.g), Mul(s.b, f.b), Mul(s.a, f.a)}; }
Rgba8 Premultiply(Rgba8 s) { return {Mul(s.r, s.a), Mul(s.g, s.a), Mul(s.b, s.a), s.a}; }

#if defined(__SSE2__)
// Exact a·b/255 on 16-bit lanes.
inline __m128i Mul16(__m128i a, __m128i b) {
  __m128i t = _mm_add_epi16(_mm_mullo_epi16(a, b), _mm_set1_epi16(128));
  return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}
inline __m128i AlphaOf(__m128i px16) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(px16, 0xFF), 0xFF); }
// Source-over of two premultiplied pixels held as 16-bit lanes.
inline __m128i Over16(__m128i d, __m128i s) {
  return _mm_add_epi16(s, Mul16(d, _mm_sub_epi16(_mm_set1_epi16(255), AlphaOf(s))));
}
// Premultiplied (or, with kStraight, straight) source pixels over the row; kTinted scales them first.
template <bool kTinted, bool kStraight>
void BlendRowSse(Rgba8* d, const Rgba8* s, int n, Rgba8 f) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i factors = _mm_setr_epi16(f.r, f.g, f.b, f.a, f.r, f.g, f.b, f.a);
  const __m128i alphaLane = _mm_setr_epi16(0, 0, 0, -1, 0, 0, 0, -1);
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    int alphaZero = _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_srli_epi32(src, 24), zero));
    if (alphaZero == 0xFFFF) continue;
    if constexpr (!kTinted) {
      __m128i full = _mm_cmpeq_epi32(_mm_srli_epi32(src, 24), _mm_set1_epi32(255));
      if (_mm_movemask_epi8(full) == 0xFFFF) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), src);
        continue;
      }
    }
    __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
    __m128i slo = _mm_unpacklo_epi8(src, zero), shi = _mm_unpackhi_epi8(src, zero);
    if constexpr (kTinted) {
      slo = Mul16(slo, factors);
      shi = Mul16(shi, factors);
    }
    if constexpr (kStraight) {
      // Colour times alpha; the alpha lane times 255 stays itself.
      __m128i full = _mm_set1_epi16(255);
      slo = Mul16(slo, _mm_or_si128(_mm_andnot_si128(alphaLane, AlphaOf(slo)), _mm_and_si128(alphaLane, full)));
      shi = Mul16(shi, _mm_or_si128(_mm_andnot_si128(alphaLane, AlphaOf(shi)), _mm_and_si128(alphaLane, full)));
    }
    __m128i lo = Over16(_mm_unpacklo_epi8(dst, zero), slo);
    __m128i hi = Over16(_mm_unpackhi_epi8(dst, zero), shi);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_packus_epi16(lo, hi));
  }
  for (; i < n; ++i) {
    Rgba8 p = kTinted ? Scale(s[i], f) : s[i];
    if (kStraight) p = Premultiply(p);
    d[i] = Over(d[i], p);
  }
}
#elif defined(__ARM_NEON)
// Exact a·b/255 on bytes: the rounded quotient of the 16-bit product, (t + (t >> 8)) >> 8 with t = a·b + 128.
inline uint8x8_t Mul8(uint8x8_t a, uint8x8_t b) {
  const uint16x8_t t = vmull_u8(a, b);
  return vraddhn_u16(t, vrshrq_n_u16(t, 8));
}
// Eight pixels at a time, loaded as planes of one channel each.
template <bool kTinted, bool kStraight>
void BlendRowNeon(Rgba8* d, const Rgba8* s, int n, Rgba8 f) {
  const uint8x8_t factors[4] = {vdup_n_u8(f.r), vdup_n_u8(f.g), vdup_n_u8(f.b), vdup_n_u8(f.a)};
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    uint8x8x4_t src = vld4_u8(reinterpret_cast<const uint8_t*>(s + i));
    const uint8x8_t alpha = src.val[3];
    if (vmaxv_u8(alpha) == 0) continue;
    if constexpr (!kTinted) {
      if (vminv_u8(alpha) == 255) {
        vst4_u8(reinterpret_cast<uint8_t*>(d + i), src);
        continue;
      }
    }
    if constexpr (kTinted)
      for (int ch = 0; ch < 4; ++ch) src.val[ch] = Mul8(src.val[ch], factors[ch]);
    if constexpr (kStraight)
      for (int ch = 0; ch < 3; ++ch) src.val[ch] = Mul8(src.val[ch], src.val[3]);
    uint8x8x4_t dst = vld4_u8(reinterpret_cast<const uint8_t*>(d + i));
    const uint8x8_t keep = vmvn_u8(src.val[3]);
    for (int ch = 0; ch < 4; ++ch) dst.val[ch] = vqadd_u8(src.val[ch], Mul8(dst.val[ch], keep));
    vst4_u8(reinterpret_cast<uint8_t*>(d + i), dst);
  }
  for (; i < n; ++i) {
    if (!s[i].a) continue;
    Rgba8 p = kTinted ? Scale(s[i], f) : s[i];
    if (kStraight) p = Premultiply(p);
    d[i] = Over(d[i], p);
  }
}
#endif

}  // namespace

// Colour factors carry the tint's alpha because a premultiplied source has to stay premultiplied
// after Scale: tint 255, 128, 0 at alpha 128 gives 128, 64, 0, 128.
Rgba8 FrameBlend::Factors(Rgba8 tint) {
  return {Mul(tint.r, tint.a), Mul(tint.g, tint.a), Mul(tint.b, tint.a), tint.a};
}

void FrameBlend::BlendRow(Rgba8* d, const Rgba8* s, int n, bool vectorised) {
#if defined(__SSE2__)
  if (vectorised) return BlendRowSse<false, false>(d, s, n, {});
#elif defined(__ARM_NEON)
  if (vectorised) return BlendRowNeon<false, false>(d, s, n, {});
#endif
  for (int i = 0; i < n; ++i)
    if (s[i].a) d[i] = Over(d[i], s[i]);
}

void FrameBlend::BlendRowTinted(Rgba8* d, const Rgba8* s, int n, Rgba8 factors, bool vectorised) {
#if defined(__SSE2__)
  if (vectorised) return BlendRowSse<true, false>(d, s, n, factors);
#elif defined(__ARM_NEON)
  if (vectorised) return BlendRowNeon<true, false>(d, s, n, factors);
#endif
  for (int i = 0; i < n; ++i)
    if (s[i].a) d[i] = Over(d[i], Scale(s[i], factors));
}

void FrameBlend::BlendRowStraight(Rgba8* d, const Rgba8* s, int n, Rgba8 tint, bool vectorised) {
  const bool plain = tint == Rgba8{255, 255, 255, 255};
#if defined(__SSE2__)
  if (vectorised) return plain ? BlendRowSse<false, true>(d, s, n, tint) : BlendRowSse<true, true>(d, s, n, tint);
#elif defined(__ARM_NEON)
  if (vectorised) return plain ? BlendRowNeon<false, true>(d, s, n, tint) : BlendRowNeon<true, true>(d, s, n, tint);
#endif
  for (int i = 0; i < n; ++i)
    if (s[i].a) d[i] = Over(d[i], Premultiply(plain ? s[i] : Scale(s[i], tint)));
}

void FrameBlend::CopyStraight(PixelView dst, ConstPixelView src, int x, int y, Rgba8 tint, IntRect clip) {
  // The area is in target pixels, and subtracting x and y leads back to the source. With x at -5
  // and a clip starting at 0, reading begins at source column 5.
  IntRect area = IntRect{x, y, src.width, src.height}.Intersect(clip).Intersect(dst.Bounds());
  for (int row = area.y; row < area.Bottom(); ++row)
    BlendRowStraight(dst.Row(row) + area.x, src.Row(row - y) + (area.x - x), area.w, tint);
}

void FrameBlend::Copy(PixelView dst, const ScaledCopy& src, int x, int y, Rgba8 tint, IntRect clip) {
  IntRect area = IntRect{x, y, src.pixels.Width(), src.pixels.Height()}.Intersect(clip).Intersect(dst.Bounds());
  if (area.Empty()) return;
  const bool plain = tint == Rgba8{255, 255, 255, 255};
  const Rgba8 factors = Factors(tint);
  ConstPixelView from = src.pixels.View();
  for (int row = area.y; row < area.Bottom(); ++row) {
    const ScaledCopy::Span& span = src.rows[row - y];
    // Spans are in the copy's own columns, so they are shifted by x before clipping. Pixels
    // outside the span are never read or blended.
    int begin = std::max(span.begin + x, area.x), end = std::min(span.end + x, area.Right());
    if (begin >= end) continue;
    Rgba8* d = dst.Row(row) + begin;
    const Rgba8* s = from.Row(row - y) + (begin - x);
    // A plain memcpy needs both conditions: an opaque span under a translucent tint still has to
    // blend.
    if (plain && span.opaque) std::memcpy(d, s, static_cast<size_t>(end - begin) * 4);
    else if (plain) BlendRow(d, s, end - begin);
    else BlendRowTinted(d, s, end - begin, factors);
  }
}

// Goes backwards from target to source: each pixel centre in the turned bounding box is rotated
// back into the unturned rectangle and takes the nearest sample there. With scan set, a row is
// first narrowed to its likely columns and then blended as one run; without it, every column of
// the box is tested and blended singly.
void FrameBlend::CopyTurned(PixelView dst, const ScaledCopy& src, Rect to, Vec2 pivot, float degrees, Rgba8 tint,
                            IntRect clip, bool scan) {
  const int w = src.pixels.Width(), h = src.pixels.Height();
  if (w == 0 || h == 0) return;
  const double rad = degrees * M_PI / 180.0, c = std::cos(rad), s = std::sin(rad);
  const double cx = to.x + pivot.x, cy = to.y + pivot.y;
  IntRect box = TurnedBounds(to, pivot, degrees);
  box = box.Intersect(clip).Intersect(dst.Bounds());
  const bool plain = tint == Rgba8{255, 255, 255, 255};
  const Rgba8 factors = Factors(tint);
  // Converts rectangle units to copy pixels, as the copy may differ in size: a copy 100 wide in a
  // rectangle 50 wide gives 2, so u 10.5 reads column 21.
  const double kx = w / static_cast<double>(to.w), ky = h / static_cast<double>(to.h);
  ConstPixelView from = src.pixels.View();
  for (int row = box.y; row < box.Bottom(); ++row) {
    Rgba8* d = dst.Row(row);
    int first = box.x, last = box.Right();
    if (scan) {
      // Along a row u and v change linearly: only the columns near the turned rectangle's crossing are
      // looked at (a pixel's margin each side; the test below still decides each pixel).
      const double py = row + 0.5 - cy;
      const double u0 = (box.x + 0.5 - cx) * c + py * s + pivot.x, v0 = -(box.x + 0.5 - cx) * s + py * c + pivot.y;
      double lo = 0, hi = box.w;
      // Narrows lo and hi to the column offsets where start + step·offset lies between 0 and size.
      // Start -10, step 0.5 and size 40 give offsets 20 to 100. The two calls intersect, so a
      // range emptied by the first stays empty.
      auto keep = [&](double start, double step, double size) {
        if (std::fabs(step) < 1e-9) {
          // Along the row it stays put: clearly outside, or every column is looked at.
          if (start < -1e-3 || start > size + 1e-3) hi = lo - 1;
          return;
        }
        double a = (0 - start) / step, b = (size - start) / step;
        // A negative step meets the far edge first, which reverses the two crossings.
        if (a > b) std::swap(a, b);
        lo = std::max(lo, a), hi = std::min(hi, b);
      };
      keep(u0, c, to.w);
      keep(v0, -s, to.h);
      if (hi < lo) continue;
      first = std::max(box.x, box.x + static_cast<int>(std::floor(lo)) - 1);
      last = std::min(box.Right(), box.x + static_cast<int>(std::ceil(hi)) + 2);
    }
    if (!scan) {
      for (int col = box.x; col < box.Right(); ++col) {
        double px = col + 0.5 - cx, py = row + 0.5 - cy;
        double u = px * c + py * s + pivot.x, v = -px * s + py * c + pivot.y;
        if (u < 0 || v < 0 || u >= to.w || v >= to.h) continue;
        // The upper limit guards against rounding: u just below the width may scale to exactly w,
        // one past the last column.
        int i = std::min(w - 1, static_cast<int>(u * kx)), j = std::min(h - 1, static_cast<int>(v * ky));
        Rgba8 p = from.Row(j)[i];
        if (!plain) p = Scale(p, factors);
        if (p.a) d[col] = Over(d[col], p);
      }
      continue;
    }
    // The row's samples, clear where a pixel is outside, blended as one run by the row loops.
    thread_local std::vector<Rgba8> line;
    // Cleared for every row, or samples of the row before would remain where this row has none.
    line.assign(static_cast<size_t>(std::max(0, last - first)), Rgba8{});
    // The bounds start crossed, so a row without a single hit ends with runEnd at or before
    // runBegin and is skipped.
    int runBegin = last, runEnd = first;
    for (int col = first; col < last; ++col) {
      double px = col + 0.5 - cx, py = row + 0.5 - cy;
      // Back into the unturned rectangle.
      double u = px * c + py * s + pivot.x, v = -px * s + py * c + pivot.y;
      if (u < 0 || v < 0 || u >= to.w || v >= to.h) continue;
      int i = std::min(w - 1, static_cast<int>(u * kx)), j = std::min(h - 1, static_cast<int>(v * ky));
      line[col - first] = from.Row(j)[i];
      runBegin = std::min(runBegin, col);
      runEnd = col + 1;
    }
    if (runEnd <= runBegin) continue;
    const Rgba8* run = line.data() + (runBegin - first);
    if (plain) BlendRow(d + runBegin, run, runEnd - runBegin);
    else BlendRowTinted(d + runBegin, run, runEnd - runBegin, factors);
  }
}

IntRect FrameBlend::TurnedBounds(Rect to, Vec2 pivot, float degrees) {
  const double rad = degrees * M_PI / 180.0, c = std::cos(rad), s = std::sin(rad);
  const double cx = to.x + pivot.x, cy = to.y + pivot.y;
  // Bounding box of the turned corners (rows grow downwards, so this matrix turns clockwise on screen).
  double minx = 1e30, maxx = -1e30, miny = 1e30, maxy = -1e30;
  // The four corners are enough, because a turned rectangle never reaches beyond them. Turning a
  // 100 by 50 rectangle by 90 degrees about its top-left corner spans x from -50 to 0 and y from 0
  // to 100.
  for (auto [u, v] : {std::pair{0.0, 0.0}, {double(to.w), 0.0}, {0.0, double(to.h)}, {double(to.w), double(to.h)}}) {
    double px = u - pivot.x, py = v - pivot.y;
    double X = cx + px * c - py * s, Y = cy + px * s + py * c;
    minx = std::min(minx, X), maxx = std::max(maxx, X), miny = std::min(miny, Y), maxy = std::max(maxy, Y);
  }
  // Far outside any canvas: nothing (keeps the integer conversion in range).
  if (!(minx > -1e8 && maxx < 1e8 && miny > -1e8 && maxy < 1e8)) return {};
  IntRect box{static_cast<int>(std::floor(minx)), static_cast<int>(std::floor(miny)), 0, 0};
  // Measured from the floored left edge so that both sides round outwards: -0.4 to 10.2 gives x -1
  // and width 12.
  box.w = static_cast<int>(std::ceil(maxx)) - box.x;
  box.h = static_cast<int>(std::ceil(maxy)) - box.y;
  return box;
}

void FrameBlend::Solid(PixelView dst, IntRect area, Rgba8 premultiplied, Rgba8 tint) {
  area = area.Intersect(dst.Bounds());
  if (area.Empty() || premultiplied.a == 0) return;
  const bool plain = tint == Rgba8{255, 255, 255, 255};
  if (plain && premultiplied.a == 255) {
    for (int row = area.y; row < area.Bottom(); ++row) std::fill_n(dst.Row(row) + area.x, area.w, premultiplied);
    return;
  }
  static thread_local std::vector<Rgba8> line;
  // The buffer outlives the call, so it is refilled with this width and colour each time; one line
  // then serves all rows.
  line.assign(area.w, premultiplied);
  const Rgba8 factors = Factors(tint);
  for (int row = area.y; row < area.Bottom(); ++row) {
    if (plain) BlendRow(dst.Row(row) + area.x, line.data(), area.w);
    else BlendRowTinted(dst.Row(row) + area.x, line.data(), area.w, factors);
  }
}

void FrameBlend::Fill(PixelView dst, IntRect area, Rgba8 colour) {
  area = area.Intersect(dst.Bounds());
  if (area.Empty() || colour.a == 0) return;
  // The colour arrives straight, and Factors doubles as the premultiply step: red 255 at alpha 128
  // becomes 128 at alpha 128.
  Rgba8 p = Factors(colour);
  if (p.a == 255) {
    for (int row = area.y; row < area.Bottom(); ++row) std::fill_n(dst.Row(row) + area.x, area.w, p);
    return;
  }
  // One row of the colour, blended row by row.
  static thread_local std::vector<Rgba8> line;
  line.assign(area.w, p);
  for (int row = area.y; row < area.Bottom(); ++row) BlendRow(dst.Row(row) + area.x, line.data(), area.w);
}

}  // namespace eng
