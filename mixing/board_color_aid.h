#pragma once
#include <array>
#include <vector>

#include "platform/base/handle.h"
#include "platform/base/math.h"
#include "platform/scene/game_object.h"

namespace parlor {

// The colour-blind aid on the mixing board: with the aid switched on, each base-colour button shows its
// own symbol and its colour's name, and the match panel shows, for the mixed swatch, the symbols of the drops that made
// it and the mix's name; with it off they stay hidden.
class BoardColorAid {
 public:
  // The nodes under the board: each "ColorMenu/ColourN" holds "Symbol" and "Name"; the match panel's
  // row "Progress/Mix" beside the swatch holds "Drop1..3" and "Name". Missing nodes are left out.
  void Bind(const eng::GameObject& board);
  // The base colours (display colours) by button.
  void ShowBaseColors(const std::array<eng::Color, 3>& colors);
  // The swatch of a mix of these drops (button indices, oldest first) in this colour.
  void ShowMix(const std::vector<int>& drops, eng::Color mixed);

 private:
  struct Marks {
    eng::Handle<eng::GameObject> symbol, name;
  };
  std::array<Marks, 3> buttons_;
  std::array<eng::Handle<eng::GameObject>, 3> drops_;
  eng::Handle<eng::GameObject> mixName_;
};

}  // namespace parlor
