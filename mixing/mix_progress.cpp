/*
 * Scores drops against a recipe: Step sets what one drop is worth, and Of pays that for each drop
 * until its colour's count is used up.
 */
#include "mixing/mix_progress.h"

namespace parlor {
namespace {

int CountOf(const std::vector<int>& recipe, int colour) {
  return colour >= 0 && colour < static_cast<int>(recipe.size()) ? recipe[colour] : 0;
}

}  // namespace

int MixProgress::Step(const std::vector<int>& recipe) {
  long long sum = 0;
  // Summed in a wider type, so three large counts cannot overflow.
  for (int i = 0; i < 3; ++i) sum += CountOf(recipe, i);
  return sum > 0 ? static_cast<int>(100 / sum) : 0;
}

MixProgress::Result MixProgress::Of(const std::vector<int>& recipe, const std::vector<int>& drops) {
  Result result;
  const int step = Step(recipe);
  int progress = 0;
  for (int colour : drops) {
    if (colour < 0 || colour > 2) continue;
    const int counted = ++result.counted[colour];
    const int needed = CountOf(recipe, colour);
    if (counted <= needed && needed != 0) progress += step;
  }
  // Recipe {1, 1, 1} has step 33; drops 0, 1, 2 reach 99, which becomes 100.
  result.progress = progress >= 99 ? 100.f : static_cast<float>(progress);
  return result;
}

int MixProgress::Remaining(const std::vector<int>& recipe, int colour, int counted) {
  return CountOf(recipe, colour) - counted;
}

}  // namespace parlor
