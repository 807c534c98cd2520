#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace eng {

// MD5 digests as 32 lower-case hexadecimal digits.
class Md5 {
 public:
  static std::string Hex(std::span<const std::uint8_t> bytes);
  static std::string Hex(std::string_view text);
};

}  // namespace eng
