#include "platform/render/png_codec.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <fstream>

#include "platform/render/image_decoder.h"
#include "platform/render/picture_budget.h"
#include "platform/render/png_decoder.h"
#include "platform/services/sdl_libraries.h"

namespace eng {
namespace {

// A stream the image library writes its PNG into, growing as it goes: the file is then written here,
// where every write is checked (the library does not tell a full disk from a written file).
SDL_RWops* GrowingStream(std::vector<uint8_t>& bytes) {
  SDL_RWops* stream = SDL_AllocRW();
  if (!stream) return nullptr;
  stream->type = SDL_RWOPS_UNKNOWN;
  stream->hidden.unknown.data1 = &bytes;
  stream->size = [](SDL_RWops* s) -> Sint64 {
    return static_cast<std::vector<uint8_t>*>(s->hidden.unknown.data1)->size();
  };
  stream->seek = [](SDL_RWops* s, Sint64, int whence) -> Sint64 {
    // Only asked where it stands: always at the end.
    return whence == RW_SEEK_SET ? -1 : static_cast<std::vector<uint8_t>*>(s->hidden.unknown.data1)->size();
  };
  stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  stream->write = [](SDL_RWops* s, const void* data, size_t size, size_t count) -> size_t {
    auto* out = static_cast<std::vector<uint8_t>*>(s->hidden.unknown.data1);
    const auto* from = static_cast<const uint8_t*>(data);
    out->insert(out->end(), from, from + size * count);
    return count;
  };
  stream->close = [](SDL_RWops* s) {
    SDL_FreeRW(s);
    return 0;
  };
  return stream;
}

std::string Reason(const char* doing) { return std::string(doing) + ": " + std::strerror(errno); }

// Writes every byte, then syncs a regular file to the disk before it is closed; the text says what failed.
std::string WriteWhole(const std::string& path, const std::vector<uint8_t>& bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return Reason("cannot open it");
  struct stat info {};
  const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  std::string failed;
  for (size_t done = 0; done < bytes.size() && failed.empty();) {
    const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (wrote > 0) done += static_cast<size_t>(wrote);
    else if (wrote < 0 && errno != EINTR) failed = Reason("writing failed");
    else if (wrote == 0) failed = "writing failed: nothing was written";
  }
  if (failed.empty() && regular && ::fsync(fd) != 0) failed = Reason("syncing to the disk failed");
  if (::close(fd) != 0 && failed.empty()) failed = Reason("closing failed");
  // Half a picture is no picture.
  if (!failed.empty() && regular) ::unlink(path.c_str());
  return failed;
}

}  // namespace

std::optional<Image> PngCodec::Load(const std::string& path, std::string& error) {
  SdlLibraries::Image();
  SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
  if (!file) {
    error = "cannot open picture \"" + path + "\": " + SDL_GetError();
    return std::nullopt;
  }
  // The whole file in one read; its header is checked against the budget before anything is decoded.
  const Sint64 size = SDL_RWsize(file);
  std::vector<uint8_t> bytes(size > 0 && size < INT_MAX ? static_cast<size_t>(size) : 0);
  const bool read = !bytes.empty() && SDL_RWread(file, bytes.data(), 1, bytes.size()) == bytes.size();
  SDL_RWclose(file);
  if (!read) {
    error = "cannot read picture \"" + path + "\": " +
            (size == 0         ? "the file is empty"
             : size >= INT_MAX ? "the file is too large"
                               : "the file cannot be read");
    return std::nullopt;
  }
  return Decode(bytes, path, error);
}

std::optional<Image> PngCodec::Decode(const std::vector<uint8_t>& bytes, const std::string& name, std::string& error) {
  SdlLibraries::Image();
  const std::string_view view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (!PictureBudget::Check(view, name, error)) return std::nullopt;
  if (auto image = PngDecoder::Decode(view)) return image;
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
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.Data()), image.Width(),
                                                            image.Height(), 32, image.Pitch(), SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    error = "cannot write picture \"" + path + "\": " + SDL_GetError();
    return false;
  }
  std::vector<uint8_t> encoded;
  SDL_RWops* stream = GrowingStream(encoded);
  const int rc = stream ? IMG_SavePNG_RW(surface, stream, 1) : -1;
  SDL_FreeSurface(surface);
  if (rc != 0 || encoded.empty()) {
    error = "cannot write picture \"" + path + "\": " + IMG_GetError();
    return false;
  }
  if (std::string failed = WriteWhole(path, encoded); !failed.empty()) {
    error = "cannot write picture \"" + path + "\": " + failed;
    return false;
  }
  return true;
}

bool PngCodec::ReadSize(const std::string& path, int& width, int& height, std::string& error) {
  // Signature (8 bytes), then the IHDR chunk: length, "IHDR", width and height as big-endian words.
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  char head[24] = {};
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = path + ": cannot be opened";
    return false;
  }
  file.read(head, sizeof head);
  const std::optional<PictureBudget::Size> size = file.gcount() == sizeof head && std::memcmp(head, kSignature, 8) == 0
                                                      ? PictureBudget::DeclaredSize({head, sizeof head})
                                                      : std::nullopt;
  if (!size) {
    error = path + ": not a PNG file";
    return false;
  }
  if (std::string refused = PictureBudget::Refusal(path, size->width, size->height); !refused.empty()) {
    error = refused;
    return false;
  }
  width = static_cast<int>(size->width);
  height = static_cast<int>(size->height);
  return true;
}

}  // namespace eng
