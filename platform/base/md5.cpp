/*
 * Hashes bytes or text with OpenSSL's one-shot digest call; the byte overload only forwards to the
 * text one. A failure is logged and gives an empty string.
 */
#include "platform/base/md5.h"

#include <openssl/evp.h>

#include "platform/base/log.h"

namespace eng {

std::string Md5::Hex(std::span<const std::uint8_t> bytes) {
  return Hex(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::string Md5::Hex(std::string_view text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (EVP_Digest(text.data(), text.size(), digest, &size, EVP_md5(), nullptr) != 1 || size != 16) {
    Log::Error("Md5: the digest could not be computed");
    return {};
  }
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex(32, '0');
  for (unsigned int i = 0; i < size; ++i) {
    // High half first: the byte 0xa7 becomes 'a', then '7'.
    hex[2 * i] = kDigits[digest[i] >> 4];
    hex[2 * i + 1] = kDigits[digest[i] & 0xf];
  }
  return hex;
}

}  // namespace eng
