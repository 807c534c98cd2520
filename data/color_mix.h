#pragma once
#include <array>
#include <string>
#include <vector>

namespace parlor {

// The mixing maths of the colour tables, the same as scripts/make-color-table's: a mix is the average
// of its drops, rounded half to even, so every mix has the same numbers wherever it stands and the board
// recognises it by exact equality.
class ColorMix {
 public:
  using Rgb = std::array<int, 3>;
  using Bases = std::array<Rgb, 3>;
  // Drops of base 1, 2 and 3.
  using Drops = std::array<int, 3>;

  // The average of the drops; at least one drop.
  static Rgb Mix(const Bases& bases, const Drops& drops);
  // The shading colour that goes with a target shade: seven tenths of each channel.
  static Rgb Shade(const Rgb& target);
  // Row x, colour y: base x added to base 1, 2, 3 and to the mixes 1+2, 1+3, 2+3 (a base added to
  // itself stays pure).
  static std::array<std::array<Rgb, 6>, 3> TableRows(const Bases& bases);
  // The table as the script writes it: one line per row, numbers separated by commas.
  static std::string TableText(const Bases& bases);

  static std::vector<int> ToList(const Rgb& rgb) { return {rgb[0], rgb[1], rgb[2]}; }
};

}  // namespace parlor
