/*
 * Hashes a frame row by row, compares the result with the hashes stored by the previous call and
 * returns one full-width band spanning the differences.
 */
#include "platform/render/changed_rows.h"

#include <cstring>

namespace eng {
namespace {

// A 64-bit mix over the row's words (two pixels each); a changed pixel changes the hash.
uint64_t RowHash(const uint8_t* row, int bytes) {
  uint64_t h = 0x9E3779B97F4A7C15ull;
  int i = 0;
  for (; i + 8 <= bytes; i += 8) {
    uint64_t w;
    std::memcpy(&w, row + i, 8);
    h = (h ^ w) * 0xFF51AFD7ED558CCDull;
    h ^= h >> 32;
  }
  for (; i < bytes; ++i) h = (h ^ row[i]) * 0x100000001B3ull;
  return h;
}

}  // namespace

IntRect ChangedRows::Update(const Image& frame) {
  const int w = frame.Width(), h = frame.Height();
  const bool resized = w != width_ || static_cast<int>(hashes_.size()) != h;
  if (resized) {
    width_ = w;
    hashes_.assign(h, 0);
  }
  int first = -1, last = -1;
  for (int y = 0; y < h; ++y) {
    const uint64_t hash = RowHash(frame.Data() + static_cast<size_t>(y) * frame.Pitch(), frame.Pitch());
    // After a resize the stored zeros are no real hashes, so every row counts as changed.
    if (resized || hash != hashes_[y]) {
      if (first < 0) first = y;
      last = y;
      hashes_[y] = hash;
    }
  }
  if (first < 0) return {};
  // Unchanged rows in between are included: changes in rows 3 and 9 give y 3 and height 7.
  return {0, first, w, last - first + 1};
}

}  // namespace eng
