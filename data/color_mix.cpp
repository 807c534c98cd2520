#include "data/color_mix.h"

#include <cassert>
#include <cmath>

namespace parlor {
namespace {

// y -> drops of each base in the colour that base x is added to.
constexpr ColorMix::Drops kColumns[6] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}, {1, 0, 1}, {0, 1, 1}};

// sum / total rounded half to even, as Python's round() does.
int RoundedQuotient(int sum, int total) {
  const int quotient = sum / total, rest = sum % total;
  if (2 * rest > total) return quotient + 1;
  if (2 * rest == total) return quotient % 2 == 0 ? quotient : quotient + 1;
  return quotient;
}

}  // namespace

ColorMix::Rgb ColorMix::Mix(const Bases& bases, const Drops& drops) {
  const int total = drops[0] + drops[1] + drops[2];
  assert(total > 0);
  Rgb mixed{};
  for (int c = 0; c < 3; ++c) {
    int sum = 0;
    for (int b = 0; b < 3; ++b) sum += bases[b][c] * drops[b];
    mixed[c] = RoundedQuotient(sum, total);
  }
  return mixed;
}

ColorMix::Rgb ColorMix::Shade(const Rgb& target) {
  Rgb shade{};
  // One multiplication in doubles and a round half to even: the script's round(v * 0.7) to the bit.
  for (int c = 0; c < 3; ++c) shade[c] = static_cast<int>(std::nearbyint(target[c] * 0.7));
  return shade;
}

std::array<std::array<ColorMix::Rgb, 6>, 3> ColorMix::TableRows(const Bases& bases) {
  std::array<std::array<Rgb, 6>, 3> rows{};
  for (int x = 0; x < 3; ++x) {
    for (int y = 0; y < 6; ++y) {
      Drops drops = kColumns[y];
      if (y < 3 && drops[x] == 1) {
        rows[x][y] = bases[x];
        continue;
      }
      drops[x] += 1;
      rows[x][y] = Mix(bases, drops);
    }
  }
  return rows;
}

std::string ColorMix::TableText(const Bases& bases) {
  std::string text;
  for (const auto& row : TableRows(bases)) {
    std::string line;
    for (const Rgb& colour : row)
      for (int v : colour) line += (line.empty() ? "" : ",") + std::to_string(v);
    text += line + "\n";
  }
  return text;
}

}  // namespace parlor
