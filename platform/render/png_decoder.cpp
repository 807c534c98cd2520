#include "platform/render/png_decoder.h"

#include <libdeflate.h>

#include <cstring>
#include <memory>
#include <vector>

#include "platform/render/picture_budget.h"
#include "platform/render/png_row_filter.h"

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
  // Allocated on a thread's first decode, reused for its later ones and freed when the thread
  // ends.
  thread_local std::unique_ptr<libdeflate_decompressor, FreeDecompressor> decompressor(libdeflate_alloc_decompressor());
  return decompressor.get();
}

// The IHDR fields this decoder reads: 8 bits a channel, RGBA, the standard compression and filters, no interlace.
bool IsPlainRgba(const unsigned char* header) {
  return header[8] == 8 && header[9] == 6 && header[10] == 0 && header[11] == 0 && header[12] == 0;
}

}  // namespace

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
    if (!PngRowFilter::Undo(row[0], row + 1, prior, out, stride)) return std::nullopt;
  }
  return image;
}

}  // namespace eng
