#include "platform/base/md5.h"
#include "platform/base/md5_digest.h"

namespace eng {

// The browser build has no OpenSSL: the game computes the digest itself.
std::string Md5::Hex(std::span<const std::uint8_t> bytes) {
  return Hex(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::string Md5::Hex(std::string_view text) { return Md5Digest::Hex(text); }

}  // namespace eng
