#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/image.h"
#include "platform/ui/font_cache.h"
#include "platform/ui/text_style.h"

namespace eng {

// UTF-8 text laid out in lines and drawn with the installed fonts: each run of Latin, Chinese or Thai goes
// to its own font. Lines break at spaces, between Chinese characters, between Thai words (by dictionary, and at
// zero-width spaces), at '\n', and inside a word that is wider than the box (never between a Thai letter and
// its marks).
class TextRenderer {
 public:
  struct Run {
    std::string utf8;
    Script script = Script::Latin;
    int width = 0;
  };
  struct Line {
    std::vector<Run> runs;
    int width = 0;
    int height = 0;  // the line's advance, line spacing applied
    int ascent = 0;
  };

  // Lines for a box `maxWidth` pixels wide (no breaking at the width when style.wrap is false or width <= 0).
  static std::vector<Line> Layout(std::string_view utf8, const TextStyle& style, int maxWidth);
  static int PreferredHeight(std::string_view utf8, const TextStyle& style, int width);
  static int PreferredWidth(std::string_view utf8, const TextStyle& style);
  // Draws the text over what `into` holds, aligned in `box`, clipped to the picture.
  static void Draw(PixelView into, IntRect box, std::string_view utf8, const TextStyle& style);
  static Image Render(std::string_view utf8, const TextStyle& style, int width, int height);
};

}  // namespace eng
