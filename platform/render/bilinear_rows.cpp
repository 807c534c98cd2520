#include "platform/render/bilinear_rows.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#elif defined(__ARM_NEON)
#include <arm_neon.h>
#endif

#include "platform/render/blend_kernels.h"

namespace eng {
namespace {

void PremultiplyPlain(const Rgba8* src, int n, uint16_t* out) {
  for (int i = 0; i < n; ++i) {
    const Rgba8 p = src[i];
    out[4 * i] = BlendKernels::Mul(p.r, p.a);
    out[4 * i + 1] = BlendKernels::Mul(p.g, p.a);
    out[4 * i + 2] = BlendKernels::Mul(p.b, p.a);
    out[4 * i + 3] = p.a;
  }
}

void WidenPlain(const Rgba8* src, int n, uint16_t* out) {
  for (int i = 0; i < n; ++i) {
    out[4 * i] = src[i].r;
    out[4 * i + 1] = src[i].g;
    out[4 * i + 2] = src[i].b;
    out[4 * i + 3] = src[i].a;
  }
}

void HorizontalPlain(const uint16_t* row, const BilinearRows::Tap* taps, int n, uint16_t* out) {
  for (int i = 0; i < n; ++i) {
    const uint16_t* a = row + 4 * taps[i].first;
    const uint16_t* b = row + 4 * taps[i].second;
    const uint32_t take = taps[i].weight, keep = 256 - take;
    // The sum is at most 255 · 256 = 65280, so it fits the lane unshifted and loses no precision
    // before Vertical. Values 100 and 200 at weight 64 give 19200 + 12800 = 32000, which is 125 ·
    // 256.
    for (int ch = 0; ch < 4; ++ch) out[4 * i + ch] = static_cast<uint16_t>(a[ch] * keep + b[ch] * take);
  }
}

void VerticalPlain(const uint16_t* top, const uint16_t* bottom, int n, int weight, Rgba8* out) {
  const uint32_t take = weight, keep = 256 - take;
  for (int i = 0; i < n; ++i) {
    uint8_t v[4];
    // The largest input, 65280 · 256 + 32768, still shifts down to 255, so no clamp is needed.
    // Lanes 32000 and 25600 at weight 128 average 112.5 and give 113.
    for (int ch = 0; ch < 4; ++ch)
      v[ch] = static_cast<uint8_t>((top[4 * i + ch] * keep + bottom[4 * i + ch] * take + 32768) >> 16);
    out[i] = {v[0], v[1], v[2], v[3]};
  }
}

// Keeps the longest run of opaque columns seen so far (the first of equal ones).
struct LongestRun {
  int bestBegin = 0, bestEnd = 0, runBegin = -1;
  void Opaque(int i) {
    if (runBegin < 0) runBegin = i;
  }
  void Break(int i) {
    if (runBegin >= 0 && i - runBegin > bestEnd - bestBegin) bestBegin = runBegin, bestEnd = i;
    runBegin = -1;
  }
};

// The span's ends found, its opaque runs measured.
BilinearRows::Visible Finish(BilinearRows::Visible v, LongestRun& run) {
  // A run that reaches the end of the span is still open and must be closed here to be counted.
  run.Break(v.end);
  if (run.bestEnd > run.bestBegin) v.solidBegin = run.bestBegin, v.solidEnd = run.bestEnd;
  else v.solidBegin = v.solidEnd = v.begin;
  // For alphas 0, 255, 255, 128, 255, 0 the span is [1, 5), the longest run [1, 3) and opaque is
  // false.
  v.opaque = v.solidBegin == v.begin && v.solidEnd == v.end;
  return v;
}

BilinearRows::Visible VisiblePlain(const Rgba8* row, int n) {
  BilinearRows::Visible v{n, n, true, n, n};
  for (int i = 0; i < n; ++i)
    if (row[i].a) {
      v.begin = i;
      break;
    }
  for (int i = n; i > v.begin; --i)
    if (row[i - 1].a) {
      v.end = i;
      break;
    }
  LongestRun run;
  for (int i = v.begin; i < v.end; ++i) {
    if (row[i].a == 255) run.Opaque(i);
    else run.Break(i);
  }
  return Finish(v, run);
}

#if defined(__SSE2__)
inline __m128i Load(const void* p) { return _mm_loadu_si128(static_cast<const __m128i*>(p)); }
inline void Store(void* p, __m128i v) { _mm_storeu_si128(static_cast<__m128i*>(p), v); }

// Exact a·b/255 on 16-bit lanes.
inline __m128i Mul16(__m128i a, __m128i b) {
  // 255 · 255 + 128 = 65153, and adding its high byte gives 65407, so no step overflows an
  // unsigned 16-bit lane. For 200 and 128: 25728 + 100 = 25828, whose high byte is 100.
  __m128i t = _mm_add_epi16(_mm_mullo_epi16(a, b), _mm_set1_epi16(128));
  return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

void PremultiplySse(const Rgba8* src, int n, uint16_t* out) {
  const __m128i zero = _mm_setzero_si128();
  // Colour lanes take the alpha, the alpha lane 255 (a·255/255 is a).
  const __m128i alphaLane = _mm_setr_epi16(0, 0, 0, -1, 0, 0, 0, -1);
  const __m128i full = _mm_and_si128(alphaLane, _mm_set1_epi16(255));
  auto premultiplied = [&](__m128i px) {
    __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(px, 0xFF), 0xFF);
    return Mul16(px, _mm_or_si128(_mm_andnot_si128(alphaLane, alpha), full));
  };
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    __m128i px = Load(src + i);
    Store(out + 4 * i, premultiplied(_mm_unpacklo_epi8(px, zero)));
    Store(out + 4 * i + 8, premultiplied(_mm_unpackhi_epi8(px, zero)));
  }
  // Up to three pixels are left; a further 4-pixel load would read past the n given.
  PremultiplyPlain(src + i, n - i, out + 4 * i);
}

void WidenSse(const Rgba8* src, int n, uint16_t* out) {
  const __m128i zero = _mm_setzero_si128();
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    __m128i px = Load(src + i);
    Store(out + 4 * i, _mm_unpacklo_epi8(px, zero));
    Store(out + 4 * i + 8, _mm_unpackhi_epi8(px, zero));
  }
  WidenPlain(src + i, n - i, out + 4 * i);
}

// One output column: a tap's two neighbouring pixels come in one load, their lanes paired with the
// weights and summed by one multiply-add (every factor fits a signed 16-bit lane, every sum 32 bits).
inline __m128i HorizontalOne(const uint16_t* row, const BilinearRows::Tap& t) {
  // The load reads first and first + 1 whatever second says. With weight 0 the neighbour adds
  // nothing, but it must be readable, hence the clear pixel after each row.
  const __m128i pair = Load(row + 4 * t.first);
  const __m128i lanes = _mm_unpacklo_epi16(pair, _mm_srli_si128(pair, 8));
  return _mm_madd_epi16(lanes, _mm_set1_epi32((256 - t.weight) | (t.weight << 16)));
}

// 32-bit sums below 65536 packed into 16-bit lanes (the signed pack saturates, so they are moved down first).
inline __m128i PackUnsigned(__m128i lo, __m128i hi) {
  const __m128i bias = _mm_set1_epi32(32768);
  // 65280 becomes 32512, which fits the signed pack; flipping the top bit then adds the 32768
  // back.
  return _mm_xor_si128(_mm_packs_epi32(_mm_sub_epi32(lo, bias), _mm_sub_epi32(hi, bias)), _mm_set1_epi16(-32768));
}

void HorizontalSse(const uint16_t* row, const BilinearRows::Tap* taps, int n, uint16_t* out) {
  int i = 0;
  for (; i + 2 <= n; i += 2)
    Store(out + 4 * i, PackUnsigned(HorizontalOne(row, taps[i]), HorizontalOne(row, taps[i + 1])));
  HorizontalPlain(row, taps + i, n - i, out + 4 * i);
}

void VerticalSse(const uint16_t* top, const uint16_t* bottom, int n, int weight, Rgba8* out) {
  const __m128i keep = _mm_set1_epi16(static_cast<short>(256 - weight));
  const __m128i take = _mm_set1_epi16(static_cast<short>(weight));
  const __m128i half = _mm_set1_epi32(32768);
  // Two output pixels from 32-bit products made of the low and high halves of the 16-bit ones.
  auto two = [&](const uint16_t* t, const uint16_t* b) {
    const __m128i a = Load(t), c = Load(b);
    // Weighed lanes go up to 65280, so the high half needs the unsigned multiply; a signed one
    // would take values from 32768 up as negative.
    const __m128i alo = _mm_mullo_epi16(a, keep), ahi = _mm_mulhi_epu16(a, keep);
    const __m128i clo = _mm_mullo_epi16(c, take), chi = _mm_mulhi_epu16(c, take);
    __m128i p0 = _mm_add_epi32(_mm_add_epi32(_mm_unpacklo_epi16(alo, ahi), _mm_unpacklo_epi16(clo, chi)), half);
    __m128i p1 = _mm_add_epi32(_mm_add_epi32(_mm_unpackhi_epi16(alo, ahi), _mm_unpackhi_epi16(clo, chi)), half);
    // After the shift each value is at most 255, so neither this signed pack nor the later byte
    // pack saturates.
    return _mm_packs_epi32(_mm_srli_epi32(p0, 16), _mm_srli_epi32(p1, 16));
  };
  int i = 0;
  for (; i + 4 <= n; i += 4)
    Store(out + i, _mm_packus_epi16(two(top + 4 * i, bottom + 4 * i), two(top + 4 * i + 8, bottom + 4 * i + 8)));
  VerticalPlain(top + 4 * i, bottom + 4 * i, n - i, weight, out + i);
}

// A mask of the 4-pixel groups' alpha bytes that are zero (one bit per byte, 0x8888 all four).
inline int AlphaZero(__m128i px) {
  return _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(px, _mm_set1_epi32(0xFF000000)), _mm_setzero_si128())) & 0x8888;
}

BilinearRows::Visible VisibleSse(const Rgba8* row, int n) {
  BilinearRows::Visible v{n, n, true, n, n};
  int i = 0;
  while (i + 4 <= n && AlphaZero(Load(row + i)) == 0x8888) i += 4;
  for (; i < n && !row[i].a; ++i) {}
  if (i >= n) return v;
  v.begin = i;
  int end = n;
  while (end - 4 >= v.begin && AlphaZero(Load(row + end - 4)) == 0x8888) end -= 4;
  while (!row[end - 1].a) --end;
  v.end = end;
  // Four pixels at a time: all opaque, none, or looked at one by one.
  const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  LongestRun run;
  for (i = v.begin; i + 4 <= v.end; i += 4) {
    const int full = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(_mm_and_si128(Load(row + i), alpha), alpha)));
    if (full == 0xF) {
      run.Opaque(i);
    } else if (full == 0) {
      run.Break(i);
    } else {
      for (int k = 0; k < 4; ++k) {
        if (full & (1 << k)) run.Opaque(i + k);
        else run.Break(i + k);
      }
    }
  }
  for (; i < v.end; ++i) {
    if (row[i].a == 255) run.Opaque(i);
    else run.Break(i);
  }
  return Finish(v, run);
}
#elif defined(__ARM_NEON)
inline const uint8_t* Bytes(const Rgba8* p) { return reinterpret_cast<const uint8_t*>(p); }

// Exact a·b/255 on bytes: the rounded quotient of the 16-bit product, (t + (t >> 8)) >> 8 with t = a·b + 128.
inline uint8x8_t Mul8(uint8x8_t a, uint8x8_t b) {
  const uint16x8_t t = vmull_u8(a, b);
  return vraddhn_u16(t, vrshrq_n_u16(t, 8));
}

// Eight pixels at a time, as planes of one channel each; the alpha plane stays itself.
void PremultiplyNeon(const Rgba8* src, int n, uint16_t* out) {
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    const uint8x8x4_t px = vld4_u8(Bytes(src + i));
    const uint8x8_t alpha = px.val[3];
    const uint16x8x4_t lanes = {{vmovl_u8(Mul8(px.val[0], alpha)), vmovl_u8(Mul8(px.val[1], alpha)),
                                 vmovl_u8(Mul8(px.val[2], alpha)), vmovl_u8(alpha)}};
    vst4q_u16(out + 4 * i, lanes);
  }
  PremultiplyPlain(src + i, n - i, out + 4 * i);
}

void WidenNeon(const Rgba8* src, int n, uint16_t* out) {
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    const uint8x16_t px = vld1q_u8(Bytes(src + i));
    vst1q_u16(out + 4 * i, vmovl_u8(vget_low_u8(px)));
    vst1q_u16(out + 4 * i + 8, vmovl_high_u8(px));
  }
  WidenPlain(src + i, n - i, out + 4 * i);
}

// One output column: a tap's two neighbouring pixels come in one load (a weight of 0 reads the next pixel,
// or the clear one after the row, for nothing); 16-bit products wrap as the plain loop's do.
inline uint16x4_t HorizontalOne(const uint16_t* row, const BilinearRows::Tap& t) {
  const uint16x8_t pair = vld1q_u16(row + 4 * t.first);
  return vmla_n_u16(vmul_n_u16(vget_low_u16(pair), static_cast<uint16_t>(256 - t.weight)), vget_high_u16(pair),
                    static_cast<uint16_t>(t.weight));
}

void HorizontalNeon(const uint16_t* row, const BilinearRows::Tap* taps, int n, uint16_t* out) {
  int i = 0;
  for (; i + 2 <= n; i += 2)
    vst1q_u16(out + 4 * i, vcombine_u16(HorizontalOne(row, taps[i]), HorizontalOne(row, taps[i + 1])));
  HorizontalPlain(row, taps + i, n - i, out + 4 * i);
}

void VerticalNeon(const uint16_t* top, const uint16_t* bottom, int n, int weight, Rgba8* out) {
  const uint16_t keep = static_cast<uint16_t>(256 - weight), take = static_cast<uint16_t>(weight);
  // Two output pixels: 32-bit sums, their rounded high halves cut to bytes as the plain loop's are.
  auto two = [&](const uint16_t* t, const uint16_t* b) {
    const uint16x8_t a = vld1q_u16(t), c = vld1q_u16(b);
    const uint32x4_t lo = vmlal_n_u16(vmull_n_u16(vget_low_u16(a), keep), vget_low_u16(c), take);
    const uint32x4_t hi = vmlal_high_n_u16(vmull_high_n_u16(a, keep), c, take);
    return vmovn_u16(vcombine_u16(vrshrn_n_u32(lo, 16), vrshrn_n_u32(hi, 16)));
  };
  int i = 0;
  for (; i + 4 <= n; i += 4)
    vst1q_u8(reinterpret_cast<uint8_t*>(out + i),
             vcombine_u8(two(top + 4 * i, bottom + 4 * i), two(top + 4 * i + 8, bottom + 4 * i + 8)));
  VerticalPlain(top + 4 * i, bottom + 4 * i, n - i, weight, out + i);
}

// The alpha bytes of eight pixels.
inline uint8x8_t Alphas(const Rgba8* p) { return vld4_u8(Bytes(p)).val[3]; }

BilinearRows::Visible VisibleNeon(const Rgba8* row, int n) {
  BilinearRows::Visible v{n, n, true, n, n};
  int i = 0;
  while (i + 8 <= n && vmaxv_u8(Alphas(row + i)) == 0) i += 8;
  for (; i < n && !row[i].a; ++i) {}
  if (i >= n) return v;
  v.begin = i;
  int end = n;
  while (end - 8 >= v.begin && vmaxv_u8(Alphas(row + end - 8)) == 0) end -= 8;
  while (!row[end - 1].a) --end;
  v.end = end;
  // Eight pixels at a time: all opaque, none, or looked at one by one.
  LongestRun run;
  for (i = v.begin; i + 8 <= v.end; i += 8) {
    const uint8x8_t alpha = Alphas(row + i);
    if (vminv_u8(alpha) == 255) {
      run.Opaque(i);
    } else if (vmaxv_u8(vceq_u8(alpha, vdup_n_u8(255))) == 0) {
      run.Break(i);
    } else {
      for (int k = 0; k < 8; ++k) {
        if (row[i + k].a == 255) run.Opaque(i + k);
        else run.Break(i + k);
      }
    }
  }
  for (; i < v.end; ++i) {
    if (row[i].a == 255) run.Opaque(i);
    else run.Break(i);
  }
  return Finish(v, run);
}
#endif

}  // namespace

void BilinearRows::Premultiply(const Rgba8* src, int n, uint16_t* out, bool vectorised) {
  std::fill_n(out + 4 * n, 4, uint16_t{0});
#if defined(__SSE2__)
  if (vectorised) return PremultiplySse(src, n, out);
#elif defined(__ARM_NEON)
  if (vectorised) return PremultiplyNeon(src, n, out);
#endif
  PremultiplyPlain(src, n, out);
}

BilinearRows::Tap BilinearRows::TapFor(int out, int outSize, int fromStart, int fromSize, bool mirrored) {
  if (mirrored) out = outSize - 1 - out;
  // Pixel centres: output centre (out + 0.5) lands on source centre u + 0.5.
  double u = (out + 0.5) * fromSize / outSize - 0.5;
  int last = fromSize - 1;
  // An output centre at or beyond the outermost source centres takes the end pixel alone. This
  // also settles a one-pixel span, where last is 0.
  if (u <= 0) return {fromStart, fromStart, 0};
  if (u >= last) return {fromStart + last, fromStart + last, 0};
  // Here 0 < u < last, so i + 1 stays within the span. With fromSize 2, outSize 4 and out 1, u =
  // 1.5 · 2 / 4 − 0.5 = 0.25, giving i = 0 and weight 64.
  int i = static_cast<int>(u);
  int w = static_cast<int>(std::lround((u - i) * 256));
  // A fraction of 511/512 or more rounds to 256, beyond the 0..255 a Tap allows, so the next pixel
  // is taken whole.
  if (w == 256) return {fromStart + i + 1, fromStart + i + 1, 0};
  return {fromStart + i, fromStart + i + 1, w};
}

void BilinearRows::Widen(const Rgba8* src, int n, uint16_t* out, bool vectorised) {
  std::fill_n(out + 4 * n, 4, uint16_t{0});
#if defined(__SSE2__)
  if (vectorised) return WidenSse(src, n, out);
#elif defined(__ARM_NEON)
  if (vectorised) return WidenNeon(src, n, out);
#endif
  WidenPlain(src, n, out);
}

void BilinearRows::Horizontal(const uint16_t* row, const Tap* taps, int n, uint16_t* out, bool vectorised) {
#if defined(__SSE2__)
  if (vectorised) return HorizontalSse(row, taps, n, out);
#elif defined(__ARM_NEON)
  if (vectorised) return HorizontalNeon(row, taps, n, out);
#endif
  HorizontalPlain(row, taps, n, out);
}

void BilinearRows::Vertical(const uint16_t* top, const uint16_t* bottom, int n, int weight, Rgba8* out,
                            bool vectorised) {
#if defined(__SSE2__)
  if (vectorised) return VerticalSse(top, bottom, n, weight, out);
#elif defined(__ARM_NEON)
  if (vectorised) return VerticalNeon(top, bottom, n, weight, out);
#endif
  VerticalPlain(top, bottom, n, weight, out);
}

BilinearRows::Visible BilinearRows::VisibleSpan(const Rgba8* row, int n, bool vectorised) {
#if defined(__SSE2__)
  if (vectorised) return VisibleSse(row, n);
#elif defined(__ARM_NEON)
  if (vectorised) return VisibleNeon(row, n);
#endif
  return VisiblePlain(row, n);
}

}  // namespace eng
