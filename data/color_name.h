#pragma once
#include <string>

#include "platform/base/math.h"

namespace parlor {

// A colour's everyday name for players who cannot tell colours apart: a family (red, coral, peach,
// brown ...) from its hue, lightness and saturation, made light or dark at the ends of the lightness
// range. Names are text keys, so they read in the player's language.
class ColorName {
 public:
  struct Name {
    std::string familyKey;
    // -1 dark, 0 plain, 1 light.
    int shade = 0;
    bool operator==(const Name&) const = default;
  };

  // For a display colour (0..1 channels).
  static Name Of(eng::Color color);
  // The name in the current language ("Light Peach", "浅桃色", "สีพีชอ่อน").
  static std::string Localized(eng::Color color);
};

}  // namespace parlor
