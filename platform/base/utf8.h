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
};

}  // namespace eng
