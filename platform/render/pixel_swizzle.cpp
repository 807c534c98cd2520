#include "platform/render/pixel_swizzle.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#elif defined(__ARM_NEON)
#include <arm_neon.h>
#endif

namespace eng {
namespace {

// The bit shift of a mask that covers exactly one whole byte, or -1.
int ByteShift(uint32_t mask) {
  for (int shift = 0; shift < 32; shift += 8)
    if (mask == 0xFFu << shift) return shift;
  return -1;
}

void RowPlain(const Rgba8* src, int n, const PixelSwizzle::Order& o, uint32_t* dst) {
  const uint32_t opaque = 0xFFu << o.a;
  for (int i = 0; i < n; ++i)
    dst[i] = static_cast<uint32_t>(src[i].r) << o.r | static_cast<uint32_t>(src[i].g) << o.g |
             static_cast<uint32_t>(src[i].b) << o.b | opaque;
}

#if defined(__SSE2__)
// Four pixels at a time: each channel masked out of its lane and shifted to its place.
void RowSse(const Rgba8* src, int n, const PixelSwizzle::Order& o, uint32_t* dst) {
  const __m128i byte = _mm_set1_epi32(0xFF);
  const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFFu << o.a));
  const __m128i toR = _mm_cvtsi32_si128(o.r), toG = _mm_cvtsi32_si128(o.g), toB = _mm_cvtsi32_si128(o.b);
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    const __m128i r = _mm_sll_epi32(_mm_and_si128(p, byte), toR);
    const __m128i g = _mm_sll_epi32(_mm_and_si128(_mm_srli_epi32(p, 8), byte), toG);
    const __m128i b = _mm_sll_epi32(_mm_and_si128(_mm_srli_epi32(p, 16), byte), toB);
    const __m128i out = _mm_or_si128(_mm_or_si128(r, g), _mm_or_si128(b, opaque));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), out);
  }
  RowPlain(src + i, n - i, o, dst + i);
}
#elif defined(__ARM_NEON) && !defined(__ARM_BIG_ENDIAN)
// Whether each channel has a byte of its own, so that the row is one byte shuffle.
bool WholeBytes(const PixelSwizzle::Order& o) {
  const int shifts[4] = {o.r, o.g, o.b, o.a};
  int seen = 0;
  for (int shift : shifts) {
    if (shift < 0 || shift > 24 || shift % 8 != 0) return false;
    seen |= 1 << (shift / 8);
  }
  return seen == 0xF;
}

// Four pixels at a time: one table lookup puts each channel's byte in its place (the alpha byte's index is
// out of the table, which gives 0), then the alpha byte is made opaque.
void RowNeon(const Rgba8* src, int n, const PixelSwizzle::Order& o, uint32_t* dst) {
  if (!WholeBytes(o)) return RowPlain(src, n, o, dst);
  uint8_t index[16];
  for (int p = 0; p < 4; ++p) {
    index[4 * p + o.r / 8] = static_cast<uint8_t>(4 * p);
    index[4 * p + o.g / 8] = static_cast<uint8_t>(4 * p + 1);
    index[4 * p + o.b / 8] = static_cast<uint8_t>(4 * p + 2);
    index[4 * p + o.a / 8] = 0xFF;
  }
  const uint8x16_t shuffle = vld1q_u8(index);
  const uint8x16_t opaque = vreinterpretq_u8_u32(vdupq_n_u32(0xFFu << o.a));
  const uint8_t* from = reinterpret_cast<const uint8_t*>(src);
  uint8_t* to = reinterpret_cast<uint8_t*>(dst);
  int i = 0;
  for (; i + 4 <= n; i += 4) vst1q_u8(to + 4 * i, vorrq_u8(vqtbl1q_u8(vld1q_u8(from + 4 * i), shuffle), opaque));
  RowPlain(src + i, n - i, o, dst + i);
}
#endif

}  // namespace

bool PixelSwizzle::OrderFor(int bytesPerPixel, uint32_t rmask, uint32_t gmask, uint32_t bmask, Order& order) {
  if (bytesPerPixel != 4) return false;
  const int r = ByteShift(rmask), g = ByteShift(gmask), b = ByteShift(bmask);
  if (r < 0 || g < 0 || b < 0 || r == g || g == b || r == b) return false;
  // The byte left over is alpha or spare; either way it is made opaque.
  order = {r, g, b, 48 - r - g - b};
  return true;
}

void PixelSwizzle::Row(const Rgba8* src, int n, const Order& order, uint32_t* dst, bool vectorised) {
#if defined(__SSE2__)
  if (vectorised) return RowSse(src, n, order, dst);
#elif defined(__ARM_NEON) && !defined(__ARM_BIG_ENDIAN)
  if (vectorised) return RowNeon(src, n, order, dst);
#endif
  RowPlain(src, n, order, dst);
}

}  // namespace eng
