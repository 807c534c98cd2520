#pragma once
#include <cstdint>
#include <string>

// Small files whose headers declare a picture's size, whatever the bytes after them hold: a few hundred
// bytes can ask for gigabytes.
namespace picture_headers {

inline std::string BigEndian(uint32_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

inline std::string LittleEndian(uint32_t v, int bytes) {
  std::string out;
  for (int i = 0; i < bytes; ++i) out += static_cast<char>(v >> (8 * i));
  return out;
}

inline uint32_t Crc(const std::string& bytes) {
  uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char b : bytes) {
    crc ^= b;
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

inline std::string Chunk(const std::string& type, const std::string& body) {
  return BigEndian(static_cast<uint32_t>(body.size())) + type + body + BigEndian(Crc(type + body));
}

// An RGBA PNG of `width` x `height` whose pixels are one zero byte, well formed chunk by chunk.
inline std::string Png(uint32_t width, uint32_t height) {
  const std::string ihdr = BigEndian(width) + BigEndian(height) + std::string("\x08\x06\x00\x00\x00", 5);
  // A zlib stream of one stored byte, 0.
  const std::string idat("\x78\x01\x01\x01\x00\xfe\xff\x00\x00\x01\x00\x01", 12);
  return std::string("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", ihdr) + Chunk("IDAT", idat) + Chunk("IEND", "");
}

inline std::string Jpeg(uint32_t width, uint32_t height) {
  const std::string app0 = std::string("\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 18);
  const std::string sof = std::string("\xFF\xC0\x00\x11\x08", 5) + BigEndian(height).substr(2) +
                          BigEndian(width).substr(2) + std::string("\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01", 10);
  return std::string("\xFF\xD8", 2) + app0 + sof + std::string("\xFF\xD9", 2);
}

inline std::string Gif(uint32_t width, uint32_t height) {
  return "GIF89a" + LittleEndian(1, 2) + LittleEndian(1, 2) + std::string("\x00\x00\x00", 3) + "\x2C" +
         LittleEndian(0, 4) + LittleEndian(width, 2) + LittleEndian(height, 2) +
         std::string("\x00\x02\x02\x44\x01\x00\x3B", 7);
}

inline std::string Bmp(uint32_t width, uint32_t height) {
  return "BM" + LittleEndian(54, 4) + LittleEndian(0, 4) + LittleEndian(54, 4) + LittleEndian(40, 4) +
         LittleEndian(width, 4) + LittleEndian(height, 4) + LittleEndian(1, 2) + LittleEndian(32, 2) +
         std::string(24, '\0');
}

}  // namespace picture_headers
