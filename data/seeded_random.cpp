#include "data/seeded_random.h"

#include <cassert>

namespace parlor {

SeededRandom::SeededRandom(std::uint64_t level, std::uint64_t aspect)
    : state_(level * 0x9E3779B97F4A7C15ull ^ (aspect + 1) * 0xD1B54A32D192ED03ull) {}

std::uint64_t SeededRandom::Next() {
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

int SeededRandom::Below(int count) {
  assert(count > 0);
  return static_cast<int>(Next() % static_cast<std::uint64_t>(count));
}

int SeededRandom::Between(int low, int high) { return low + Below(high - low + 1); }

bool SeededRandom::Chance(int percent) { return Below(100) < percent; }

}  // namespace parlor
