#pragma once
#include <string>
#include <string_view>

namespace eng {

// UTF-8 text as code points and back, for editing by character.
class Utf8 {
 public:
  // Broken byte sequences become U+FFFD, one per byte.
  static std::u32string Decode(std::string_view text);
  static std::string Encode(std::u32string_view text);
  // The text as a message may echo it: control characters (below 0x20, 0x7f, U+0080..U+009F) and
  // broken byte sequences written as \xNN, so a value can neither steer the terminal nor split a line.
  static std::string Printable(std::string_view text);
};

}  // namespace eng
