#pragma once
#include <cstddef>
#include <cstdint>

namespace eng {

// Undoes one PNG row's filter (0 none, 1 sub, 2 up, 3 average, 4 Paeth) for 4 bytes a pixel; `prior` is the
// row above, already undone (zeros above the first row). The vector loops (SSE2 or NEON) and the plain one,
// a byte at a time, give the same bytes; `vectorised` false takes the plain one. False for an unknown filter.
class PngRowFilter {
 public:
  static bool Undo(uint8_t filter, const uint8_t* row, const uint8_t* prior, uint8_t* out, size_t bytes,
                   bool vectorised = true);
};

}  // namespace eng
