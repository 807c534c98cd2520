#pragma once
#include <cstdint>

namespace parlor {

// splitmix64: the same seed gives the same numbers on every machine and with every standard library,
// which the made levels need (no std:: distribution, whose output differs between libraries).
class SeededRandom {
 public:
  explicit SeededRandom(std::uint64_t seed) : state_(seed) {}
  // A stream of its own for one aspect of one level, so that a change in one aspect leaves the others be.
  SeededRandom(std::uint64_t level, std::uint64_t aspect);

  std::uint64_t Next();
  // 0 .. count-1; count above 0.
  int Below(int count);
  // low .. high, both included.
  int Between(int low, int high);
  // True in `percent` of a hundred draws.
  bool Chance(int percent);

 private:
  std::uint64_t state_;
};

}  // namespace parlor
