#pragma once
#include <array>
#include <vector>

namespace parlor {

// The match percentage of a list of drops against a recipe of three counts: every drop of a colour
// still short of its count adds 100 / (sum of counts), whole-number division; 99 or more shows as 100.
class MixProgress {
 public:
  struct Result {
    float progress = 0;
    // Drops counted per base colour, beyond the recipe's count too.
    std::array<int, 3> counted{};
  };

  // 100 divided by the sum of the counts (whole numbers); 0 when they add up to 0 or less.
  static int Step(const std::vector<int>& recipe);
  // Colour indices outside 0..2 and counts missing from a short recipe count as nothing.
  static Result Of(const std::vector<int>& recipe, const std::vector<int>& drops);
  // How many drops of colour i the recipe still needs (0 or less: none).
  static int Remaining(const std::vector<int>& recipe, int colour, int counted);
};

}  // namespace parlor
