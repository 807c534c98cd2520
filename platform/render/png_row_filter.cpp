#include "platform/render/png_row_filter.h"

#include <cstdlib>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#elif defined(__ARM_NEON)
#include <arm_neon.h>
#endif

namespace eng {
namespace {

constexpr size_t kPixelBytes = 4;

uint8_t Paeth(int a, int b, int c) {
  const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
  if (pa <= pb && pa <= pc) return static_cast<uint8_t>(a);
  return static_cast<uint8_t>(pb <= pc ? b : c);
}

#if defined(__SSE2__)
__m128i LoadPixel(const uint8_t* p) {
  int32_t v;
  std::memcpy(&v, p, 4);
  return _mm_cvtsi32_si128(v);
}

void StorePixel(uint8_t* p, __m128i v) {
  const int32_t x = _mm_cvtsi128_si32(v);
  std::memcpy(p, &x, 4);
}

__m128i Abs16(__m128i x) { return _mm_max_epi16(x, _mm_sub_epi16(_mm_setzero_si128(), x)); }

void Sub(const uint8_t* row, uint8_t* out, size_t bytes) {
  __m128i left = _mm_setzero_si128();
  for (size_t i = 0; i < bytes; i += kPixelBytes) {
    left = _mm_add_epi8(LoadPixel(row + i), left);
    StorePixel(out + i, left);
  }
}

void Up(const uint8_t* row, const uint8_t* prior, uint8_t* out, size_t bytes) {
  size_t i = 0;
  for (; i + 16 <= bytes; i += 16) {
    const __m128i sum = _mm_add_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i)),
                                     _mm_loadu_si128(reinterpret_cast<const __m128i*>(prior + i)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), sum);
  }
  for (; i < bytes; ++i) out[i] = static_cast<uint8_t>(row[i] + prior[i]);
}

void Average(const uint8_t* row, const uint8_t* prior, uint8_t* out, size_t bytes) {
  const __m128i one = _mm_set1_epi8(1);
  __m128i left = _mm_setzero_si128();
  for (size_t i = 0; i < bytes; i += kPixelBytes) {
    const __m128i up = LoadPixel(prior + i);
    // The byte average rounds up; the filter's rounds down.
    const __m128i mean = _mm_sub_epi8(_mm_avg_epu8(left, up), _mm_and_si128(_mm_xor_si128(left, up), one));
    left = _mm_add_epi8(LoadPixel(row + i), mean);
    StorePixel(out + i, left);
  }
}

void PaethRow(const uint8_t* row, const uint8_t* prior, uint8_t* out, size_t bytes) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i low = _mm_set1_epi16(0xFF);
  __m128i a = zero, c = zero;  // the pixel to the left, and the one above it, as 16-bit lanes
  for (size_t i = 0; i < bytes; i += kPixelBytes) {
    const __m128i b = _mm_unpacklo_epi8(LoadPixel(prior + i), zero);
    const __m128i bc = _mm_sub_epi16(b, c), ac = _mm_sub_epi16(a, c);
    const __m128i pa = Abs16(bc), pb = Abs16(ac), pc = Abs16(_mm_add_epi16(bc, ac));
    const __m128i notA = _mm_or_si128(_mm_cmpgt_epi16(pa, pb), _mm_cmpgt_epi16(pa, pc));
    const __m128i pickC = _mm_and_si128(notA, _mm_cmpgt_epi16(pb, pc));
    const __m128i pickB = _mm_andnot_si128(pickC, notA);
    const __m128i predicted =
        _mm_or_si128(_mm_andnot_si128(notA, a), _mm_or_si128(_mm_and_si128(pickB, b), _mm_and_si128(pickC, c)));
    const __m128i sum = _mm_and_si128(_mm_add_epi16(_mm_unpacklo_epi8(LoadPixel(row + i), zero), predicted), low);
    StorePixel(out + i, _mm_packus_epi16(sum, zero));
    a = sum;
    c = b;
  }
}

#elif defined(__ARM_NEON)
// One pixel's four bytes in the low half of a vector, and back.
uint8x8_t LoadPixel(const uint8_t* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return vreinterpret_u8_u32(vdup_n_u32(v));
}

void StorePixel(uint8_t* p, uint8x8_t v) { vst1_lane_u32(reinterpret_cast<uint32_t*>(p), vreinterpret_u32_u8(v), 0); }

void Sub(const uint8_t* row, uint8_t* out, size_t bytes) {
  uint8x8_t left = vdup_n_u8(0);
  for (size_t i = 0; i < bytes; i += kPixelBytes) {
    left = vadd_u8(LoadPixel(row + i), left);
    StorePixel(out + i, left);
  }
}

void Up(const uint8_t* row, const uint8_t* prior, uint8_t* out, size_t bytes) {
  size_t i = 0;
  for (; i + 16 <= bytes; i += 16) vst1q_u8(out + i, vaddq_u8(vld1q_u8(row + i), vld1q_u8(prior + i)));
  for (; i < bytes; ++i) out[i] = static_cast<uint8_t>(row[i] + prior[i]);
}

void Average(const uint8_t* row, const uint8_t* prior, uint8_t* out, size_t bytes) {
  uint8x8_t left = vdup_n_u8(0);
  for (size_t i = 0; i < bytes; i += kPixelBytes) {
    // The halving add rounds down, as the filter does.
    left = vadd_u8(LoadPixel(row + i), vhadd_u8(left, LoadPixel(prior + i)));
    StorePixel(out + i, left);
  }
}

void PaethRow(const uint8_t* row, const uint8_t* prior, uint8_t* out, size_t bytes) {
  int16x8_t a = vdupq_n_s16(0), c = a;  // the pixel to the left, and the one above it, as 16-bit lanes
  for (size_t i = 0; i < bytes; i += kPixelBytes) {
    const int16x8_t b = vreinterpretq_s16_u16(vmovl_u8(LoadPixel(prior + i)));
    const int16x8_t bc = vsubq_s16(b, c), ac = vsubq_s16(a, c);
    const int16x8_t pa = vabsq_s16(bc), pb = vabsq_s16(ac), pc = vabsq_s16(vaddq_s16(bc, ac));
    const uint16x8_t notA = vorrq_u16(vcgtq_s16(pa, pb), vcgtq_s16(pa, pc));
    const uint16x8_t pickC = vcgtq_s16(pb, pc);
    const int16x8_t predicted = vbslq_s16(notA, vbslq_s16(pickC, c, b), a);
    const uint8x8_t sum = vadd_u8(LoadPixel(row + i), vmovn_u16(vreinterpretq_u16_s16(predicted)));
    StorePixel(out + i, sum);
    a = vreinterpretq_s16_u16(vmovl_u8(sum));
    c = b;
  }
}
#endif

bool UndoPlain(uint8_t filter, const uint8_t* row, const uint8_t* prior, uint8_t* out, size_t bytes) {
  if (filter > 4) return false;
  for (size_t i = 0; i < bytes; ++i) {
    const int a = i >= kPixelBytes ? out[i - kPixelBytes] : 0, b = prior[i];
    const int c = i >= kPixelBytes ? prior[i - kPixelBytes] : 0;
    int predicted = 0;
    switch (filter) {
      case 1:
        predicted = a;
        break;
      case 2:
        predicted = b;
        break;
      case 3:
        predicted = (a + b) / 2;
        break;
      case 4:
        predicted = Paeth(a, b, c);
        break;
      default:
        break;
    }
    out[i] = static_cast<uint8_t>(row[i] + predicted);
  }
  return true;
}

}  // namespace

bool PngRowFilter::Undo(uint8_t filter, const uint8_t* row, const uint8_t* prior, uint8_t* out, size_t bytes,
                        bool vectorised) {
#if defined(__SSE2__) || defined(__ARM_NEON)
  if (vectorised) {
    switch (filter) {
      case 0:
        std::memcpy(out, row, bytes);
        return true;
      case 1:
        Sub(row, out, bytes);
        return true;
      case 2:
        Up(row, prior, out, bytes);
        return true;
      case 3:
        Average(row, prior, out, bytes);
        return true;
      case 4:
        PaethRow(row, prior, out, bytes);
        return true;
      default:
        return false;
    }
  }
#endif
  return UndoPlain(filter, row, prior, out, bytes);
}

}  // namespace eng
