#include "platform/render/png_decoder.h"

#include <libdeflate.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/render/picture_budget.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace eng {
namespace {

constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr size_t kPixelBytes = 4;

uint32_t Word(const unsigned char* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

bool IsType(const unsigned char* type, const char* name) { return std::memcmp(type, name, 4) == 0; }

struct FreeDecompressor {
  void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

// Pictures decode on several threads at once; each keeps its own decompressor.
libdeflate_decompressor* ThreadDecompressor() {
  thread_local std::unique_ptr<libdeflate_decompressor, FreeDecompressor> decompressor(libdeflate_alloc_decompressor());
  return decompressor.get();
}

uint8_t Paeth(int a, int b, int c) {
  const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
  if (pa <= pb && pa <= pc) return static_cast<uint8_t>(a);
  return static_cast<uint8_t>(pb <= pc ? b : c);
}

// The IHDR fields this decoder reads: 8 bits a channel, RGBA, the standard compression and filters, no interlace.
bool IsPlainRgba(const unsigned char* header) {
  return header[8] == 8 && header[9] == 6 && header[10] == 0 && header[11] == 0 && header[12] == 0;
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
#endif

}  // namespace

bool PngDecoder::UnfilterRowPlain(uint8_t filter, const uint8_t* row, const uint8_t* prior, uint8_t* out,
                                  size_t bytes) {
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

bool PngDecoder::UnfilterRow(uint8_t filter, const uint8_t* row, const uint8_t* prior, uint8_t* out, size_t bytes) {
#if defined(__SSE2__)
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
#else
  return UnfilterRowPlain(filter, row, prior, out, bytes);
#endif
}

std::optional<Image> PngDecoder::Decode(std::string_view bytes) {
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  const size_t size = bytes.size();
  if (size < sizeof kSignature || std::memcmp(data, kSignature, sizeof kSignature) != 0) return std::nullopt;
  uint32_t width = 0, height = 0;
  bool ended = false;
  std::vector<std::string_view> compressed;
  for (size_t at = sizeof kSignature; at + 12 <= size && !ended;) {
    const uint32_t length = Word(data + at);
    if (length > size - at - 12) return std::nullopt;
    const unsigned char* type = data + at + 4;
    const unsigned char* body = type + 4;
    const bool critical = (type[0] & 0x20) == 0;
    // A damaged chunk that matters is for SDL_image to report.
    if (critical && libdeflate_crc32(0, type, length + 4) != Word(body + length)) return std::nullopt;
    if (IsType(type, "IHDR")) {
      if (width != 0 || length != 13 || !IsPlainRgba(body)) return std::nullopt;
      width = Word(body);
      height = Word(body + 4);
      if (!PictureBudget::Admits(width, height)) return std::nullopt;
    } else if (width == 0) {
      return std::nullopt;
    } else if (IsType(type, "IDAT")) {
      compressed.emplace_back(reinterpret_cast<const char*>(body), length);
    } else if (IsType(type, "IEND")) {
      ended = true;
    } else if (critical && !IsType(type, "PLTE")) {
      return std::nullopt;
    }
    at += 12 + static_cast<size_t>(length);
  }
  if (!ended || compressed.empty()) return std::nullopt;

  std::string joined;
  std::string_view stream = compressed.front();
  if (compressed.size() > 1) {
    for (std::string_view part : compressed) joined.append(part);
    stream = joined;
  }
  const size_t stride = static_cast<size_t>(width) * kPixelBytes;
  const size_t expected = (stride + 1) * height;
  std::unique_ptr<uint8_t[]> rows(new uint8_t[expected]);
  size_t inflated = 0;
  if (libdeflate_zlib_decompress(ThreadDecompressor(), stream.data(), stream.size(), rows.get(), expected, &inflated) !=
          LIBDEFLATE_SUCCESS ||
      inflated != expected)
    return std::nullopt;

  Image image;
  // Every pixel is written below.
  image.Reinitialize(static_cast<int>(width), static_cast<int>(height), false);
  const std::vector<uint8_t> above(stride, 0);
  PixelView view = image.View();
  for (uint32_t y = 0; y < height; ++y) {
    const uint8_t* row = rows.get() + y * (stride + 1);
    const uint8_t* prior = y == 0 ? above.data() : reinterpret_cast<const uint8_t*>(view.Row(static_cast<int>(y) - 1));
    uint8_t* out = reinterpret_cast<uint8_t*>(view.Row(static_cast<int>(y)));
    if (!UnfilterRow(row[0], row + 1, prior, out, stride)) return std::nullopt;
  }
  return image;
}

}  // namespace eng
