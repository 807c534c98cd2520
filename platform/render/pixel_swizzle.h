#pragma once
#include <cstdint>

#include "platform/render/pixel_view.h"

namespace eng {

// RGBA rows copied into a window's own order of four bytes a pixel (one byte a channel, in any order), made
// opaque on the way: a window shows colour, not the canvas's alpha. The vector loop (SSE2 or NEON) and the plain one
// give the same bytes; `vectorised` false takes the plain one.
class PixelSwizzle {
 public:
  // Where each channel's byte sits in the window's 32-bit pixel (bit shifts 0, 8, 16 or 24); a format with
  // no alpha byte has its spare byte set to 255 in the same way.
  struct Order {
    int r = 0, g = 8, b = 16, a = 24;
    bool operator==(const Order&) const = default;
  };

  // The order of a format with these channel masks; false when it is not four bytes a pixel with a byte
  // for each of red, green and blue.
  static bool OrderFor(int bytesPerPixel, uint32_t rmask, uint32_t gmask, uint32_t bmask, Order& order);
  // `n` pixels of `src` into `dst`, 32-bit pixels in `order`; `dst` may be `src` itself.
  static void Row(const Rgba8* src, int n, const Order& order, uint32_t* dst, bool vectorised = true);
};

}  // namespace eng
