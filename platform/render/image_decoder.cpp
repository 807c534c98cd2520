#include "platform/render/image_decoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <climits>
#include <cstring>

#include "platform/render/picture_budget.h"
#include "platform/services/sdl_libraries.h"

namespace eng {

std::optional<Image> ImageDecoder::Decode(std::string_view bytes, const std::string& name, std::string& error) {
  SdlLibraries::Image();
  if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) {
    error = "cannot read picture \"" + name + "\": " + (bytes.empty() ? "no bytes" : "too large");
    return std::nullopt;
  }
  if (!PictureBudget::Check(bytes, name, error)) return std::nullopt;
  SDL_RWops* mem = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  return FromSurface(mem ? IMG_Load_RW(mem, 1) : nullptr, name, error);
}

std::optional<Image> ImageDecoder::FromSurface(SDL_Surface* loaded, const std::string& name, std::string& error) {
  if (!loaded) {
    error = "cannot read picture \"" + name + "\": " + IMG_GetError();
    return std::nullopt;
  }
  // Most pictures already come as RGBA bytes: no converted copy then.
  SDL_Surface* rgba = loaded->format->format == SDL_PIXELFORMAT_RGBA32
                          ? loaded
                          : SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  // The original is freed even when the conversion failed, before that failure is reported.
  if (rgba != loaded) SDL_FreeSurface(loaded);
  if (!rgba) {
    error = "cannot convert picture \"" + name + "\": " + SDL_GetError();
    return std::nullopt;
  }
  Image image(rgba->w, rgba->h);
  SDL_LockSurface(rgba);
  // Copied row by row because a surface's rows may be padded beyond four bytes a pixel.
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(image.View().Row(y), static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch,
                static_cast<size_t>(rgba->w) * 4);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return image;
}

}  // namespace eng
