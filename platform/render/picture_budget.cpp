#include "platform/render/picture_budget.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace eng {
namespace {

uint32_t Big(std::string_view b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
  return v;
}

uint32_t Little(std::string_view b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
  return v;
}

bool Starts(std::string_view b, std::string_view head, size_t at = 0) {
  return b.size() >= at + head.size() && b.substr(at, head.size()) == head;
}

std::optional<PictureBudget::Size> Png(std::string_view b) {
  if (b.size() < 24 || !Starts(b, "IHDR", 12)) return std::nullopt;
  return PictureBudget::Size{Big(b, 16, 4), Big(b, 20, 4)};
}

// The start-of-frame segment, after any segments before it.
std::optional<PictureBudget::Size> Jpeg(std::string_view b) {
  for (size_t at = 2; at + 4 <= b.size();) {
    if (static_cast<unsigned char>(b[at]) != 0xFF) return std::nullopt;
    const unsigned char marker = static_cast<unsigned char>(b[at + 1]);
    if (marker == 0xFF) {
      ++at;
      continue;
    }
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
      at += 2;
      continue;
    }
    const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      if (at + 9 > b.size()) return std::nullopt;
      return PictureBudget::Size{Big(b, at + 7, 2), Big(b, at + 5, 2)};
    }
    at += 2 + Big(b, at + 2, 2);
  }
  return std::nullopt;
}

// The larger of the screen and the first frame: the image library sets aside the frame's size.
std::optional<PictureBudget::Size> Gif(std::string_view b) {
  if (b.size() < 13) return std::nullopt;
  PictureBudget::Size size{Little(b, 6, 2), Little(b, 8, 2)};
  const unsigned char flags = static_cast<unsigned char>(b[10]);
  size_t at = 13 + ((flags & 0x80) ? 3u << ((flags & 7) + 1) : 0u);
  while (at < b.size() && b[at] == 0x21) {
    at += 2;
    while (at < b.size() && b[at] != 0) at += 1 + static_cast<unsigned char>(b[at]);
    ++at;
  }
  if (at + 9 > b.size() || b[at] != 0x2C) return std::nullopt;
  size.width = std::max<int64_t>(size.width, Little(b, at + 5, 2));
  size.height = std::max<int64_t>(size.height, Little(b, at + 7, 2));
  return size;
}

std::optional<PictureBudget::Size> Bmp(std::string_view b) {
  if (b.size() < 26) return std::nullopt;
  if (Little(b, 14, 4) == 12) return PictureBudget::Size{Little(b, 18, 2), Little(b, 20, 2)};
  // A negative height is a picture stored top row first.
  const auto width = static_cast<int32_t>(Little(b, 18, 4)), height = static_cast<int32_t>(Little(b, 22, 4));
  return PictureBudget::Size{std::abs(int64_t{width}), std::abs(int64_t{height})};
}

std::optional<PictureBudget::Size> Webp(std::string_view b) {
  if (b.size() < 30) return std::nullopt;
  if (Starts(b, "VP8X", 12)) return PictureBudget::Size{Little(b, 24, 3) + int64_t{1}, Little(b, 27, 3) + int64_t{1}};
  if (Starts(b, "VP8L", 12)) {
    const uint32_t bits = Little(b, 21, 4);
    return PictureBudget::Size{(bits & 0x3FFF) + int64_t{1}, ((bits >> 14) & 0x3FFF) + int64_t{1}};
  }
  if (Starts(b, "VP8 ", 12)) return PictureBudget::Size{Little(b, 26, 2) & 0x3FFF, Little(b, 28, 2) & 0x3FFF};
  return std::nullopt;
}

}  // namespace

bool PictureBudget::Admits(int64_t width, int64_t height) {
  return width > 0 && height > 0 && width <= kMostSide && height <= kMostSide && width * height <= kMostPixels;
}

std::string PictureBudget::Refusal(const std::string& name, int64_t width, int64_t height) {
  if (Admits(width, height)) return {};
  return "picture \"" + name + "\" declares " + std::to_string(width) + " x " + std::to_string(height) + " pixels, " +
         (width <= 0 || height <= 0 ? "which is no picture" : "more than a picture may have") + " (at most " +
         std::to_string(kMostSide) + " a side and " + std::to_string(kMostPixels) + " in all); it is not read";
}

bool PictureBudget::Check(std::string_view bytes, const std::string& name, std::string& error) {
  const std::optional<Size> size = DeclaredSize(bytes);
  error = size ? Refusal(name, size->width, size->height)
               : "cannot read picture \"" + name + "\": it does not begin as a PNG, JPEG, GIF, BMP, WebP or QOI " +
                     "picture that declares its size";
  return error.empty();
}

std::optional<PictureBudget::Size> PictureBudget::DeclaredSize(std::string_view b) {
  if (Starts(b, "\x89PNG\r\n\x1a\n")) return Png(b);
  if (Starts(b, "\xFF\xD8")) return Jpeg(b);
  if (Starts(b, "GIF87a") || Starts(b, "GIF89a")) return Gif(b);
  if (Starts(b, "BM")) return Bmp(b);
  if (Starts(b, "RIFF") && Starts(b, "WEBP", 8)) return Webp(b);
  if (Starts(b, "qoif") && b.size() >= 12) return Size{Big(b, 4, 4), Big(b, 8, 4)};
  return std::nullopt;
}

}  // namespace eng
