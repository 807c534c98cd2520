/*
 * Moves pictures between PNG data and Image, with PngDecoder as the fast path and SDL_image as the
 * fallback. Load reads the file into memory and hands it to Decode, which tries the fast path
 * first and lets SDL_image read, or explain, whatever that refuses. Save goes through a temporary
 * surface, and ReadSize looks at the first 24 bytes only.
 */
#include "platform/render/png_codec.h"

#include <SDL.h>
#include <SDL_image.h>

#include <climits>
#include <cstring>
#include <fstream>

#include "platform/render/image_decoder.h"
#include "platform/render/png_decoder.h"
#include "platform/services/sdl_libraries.h"

namespace eng {
std::optional<Image> PngCodec::Load(const std::string& path, std::string& error) {
  SdlLibraries::Image();
  SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
  if (!file) {
    error = "cannot open picture \"" + path + "\": " + SDL_GetError();
    return std::nullopt;
  }
  // The whole file in one read; the game's own art then decodes without SDL_image.
  const Sint64 size = SDL_RWsize(file);
  // SDL_RWsize gives a negative number when the size is unknown. That, an empty file and a size of
  // INT_MAX or more all leave the vector empty and take the fallback below; the upper limit also
  // keeps the int cast in Decode in range.
  std::vector<uint8_t> bytes(size > 0 && size < INT_MAX ? static_cast<size_t>(size) : 0);
  if (bytes.empty() || SDL_RWread(file, bytes.data(), 1, bytes.size()) != bytes.size()) {
    // Let SDL_image read it as it is, and say what is wrong with it.
    SDL_RWseek(file, 0, RW_SEEK_SET);
    // The argument 1 makes SDL_image close the file, so this path must not call SDL_RWclose
    // itself.
    return ImageDecoder::FromSurface(IMG_LoadTyped_RW(file, 1, "PNG"), path, error);
  }
  SDL_RWclose(file);
  return Decode(bytes, path, error);
}

std::optional<Image> PngCodec::Decode(const std::vector<uint8_t>& bytes, const std::string& name, std::string& error) {
  SdlLibraries::Image();
  if (auto image = PngDecoder::Decode({reinterpret_cast<const char*>(bytes.data()), bytes.size()})) return image;
  // The stream reads `bytes` in place without a copy, and the load that follows finishes with it
  // before returning.
  SDL_RWops* mem = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SDL_Surface* loaded = mem ? IMG_LoadTyped_RW(mem, 1, "PNG") : nullptr;
  return ImageDecoder::FromSurface(loaded, name, error);
}

bool PngCodec::Save(const Image& image, const std::string& path, std::string& error) {
  SdlLibraries::Image();
  if (image.Empty()) {
    error = "cannot write picture \"" + path + "\": the picture is empty";
    return false;
  }
  // The surface borrows the image's pixels, so freeing it leaves them alone; the const_cast is
  // there because SDL takes a non-const pointer.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.Data()), image.Width(),
                                                            image.Height(), 32, image.Pitch(), SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    error = "cannot write picture \"" + path + "\": " + SDL_GetError();
    return false;
  }
  int rc = IMG_SavePNG(surface, path.c_str());
  SDL_FreeSurface(surface);
  if (rc != 0) {
    error = "cannot write picture \"" + path + "\": " + IMG_GetError();
    return false;
  }
  return true;
}

bool PngCodec::ReadSize(const std::string& path, int& width, int& height, std::string& error) {
  // Signature (8 bytes), then the IHDR chunk: length, "IHDR", width and height as big-endian words.
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  unsigned char head[24] = {};
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = path + ": cannot be opened";
    return false;
  }
  file.read(reinterpret_cast<char*>(head), sizeof head);
  if (file.gcount() != sizeof head || std::memcmp(head, kSignature, 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0) {
    error = path + ": not a PNG file";
    return false;
  }
  auto word = [&](int at) {
    return (uint32_t{head[at]} << 24) | (uint32_t{head[at + 1]} << 16) | (uint32_t{head[at + 2]} << 8) | head[at + 3];
  };
  // The width starts at 16, after 8 signature bytes, 4 of length and 4 of type. Bytes 0, 0, 4, 0
  // read as 1024.
  const uint32_t w = word(16), h = word(20);
  if (w == 0 || h == 0 || w > 16384 || h > 16384) {
    error = path + ": PNG size " + std::to_string(w) + "x" + std::to_string(h) + " is out of range";
    return false;
  }
  // The outputs are written only once every check has passed, so a failure leaves the caller's
  // values as they were.
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

}  // namespace eng
