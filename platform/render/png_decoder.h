#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/render/image.h"

namespace eng {

// Reads the kind of PNG the game's art is exported as (8 bits a channel, RGBA, not interlaced) straight
// into a picture: one inflate through libdeflate and vector row filters, with no surface in between.
// It gives the very bytes SDL_image would. Any other kind of file, and any file it finds fault with, it
// leaves to SDL_image (nullopt), which then reads it or says what is wrong; one over the picture budget it
// never reads.
class PngDecoder {
 public:
  static std::optional<Image> Decode(std::string_view bytes);
};

}  // namespace eng
