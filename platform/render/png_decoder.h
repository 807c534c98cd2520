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

  // Undoes one row's PNG filter (0 none, 1 sub, 2 up, 3 average, 4 Paeth) for 4 bytes a pixel; `prior`
  // is the row above, already undone (zeros above the first row). False for an unknown filter.
  static bool UnfilterRow(uint8_t filter, const uint8_t* row, const uint8_t* prior, uint8_t* out, size_t bytes);
  // The same, one byte at a time: the reference the vector version is checked against.
  static bool UnfilterRowPlain(uint8_t filter, const uint8_t* row, const uint8_t* prior, uint8_t* out, size_t bytes);
};

}  // namespace eng
