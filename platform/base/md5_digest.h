#pragma once
#include <string>
#include <string_view>

namespace eng {

// The MD5 digest computed by the game itself (RFC 1321), as 32 lower-case hexadecimal digits: what Md5
// answers in the browser build, which has no OpenSSL.
class Md5Digest {
 public:
  static std::string Hex(std::string_view text);
};

}  // namespace eng
