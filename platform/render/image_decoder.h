#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/render/image.h"

struct SDL_Surface;

namespace eng {

// Pictures that come from outside (downloads), of any kind the image library reads whose header declares
// its size (PNG, JPEG, GIF, BMP, WebP, QOI), found from the bytes themselves; a picture over the budget is
// refused before it is decoded. Failures come back as a text naming the picture and why.
class ImageDecoder {
 public:
  static std::optional<Image> Decode(std::string_view bytes, const std::string& name, std::string& error);
  // Takes the decoded surface (null when decoding failed) and frees it.
  static std::optional<Image> FromSurface(SDL_Surface* loaded, const std::string& name, std::string& error);
};

}  // namespace eng
