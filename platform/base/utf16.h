#pragma once
#include <string>
#include <string_view>

namespace eng {

// UTF-8 and UTF-16 converted by hand: the JNI's own "UTF" calls use modified UTF-8, which garbles
// characters outside the basic plane and stops at a zero byte.
class Utf16 {
 public:
  // Broken UTF-8 bytes become U+FFFD, one each.
  static std::u16string FromUtf8(std::string_view text);
  // A lone surrogate becomes U+FFFD.
  static std::string ToUtf8(std::u16string_view text);
};

}  // namespace eng
