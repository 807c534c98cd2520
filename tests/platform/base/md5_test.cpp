#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/md5.h"
#include "platform/base/md5_digest.h"

namespace {

TEST(Md5, KnownDigests) {
  struct Case {
    std::string text;
    const char* hex;
  };
  const Case cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
      {"中文", "a7bac2239fcdcb3a067903d8077c4a07"},
      {"真实姓名", "7eacb4d906910bddf002695f3ae6c790"},
      // Lengths around the 64-byte block and its padding.
      {std::string(55, 'a'), "ef1772b6dff9a122358552954ad0df65"},
      {std::string(56, 'a'), "3b0c8ac703f828b04c6c197006d17218"},
      {std::string(64, 'a'), "014842d480b571495a4a0363793f7367"},
      {std::string(65, 'a'), "c743a45e0d2e6a95cb859adae0248435"},
      {std::string(119, 'b'), "b4e5105d0b3acae7feda8ec2acbdad57"},
      {std::string(1000, 'c'), "46a128cdf4c7d26f1465dfac42771ed3"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(eng::Md5::Hex(c.text), c.hex) << c.text.size() << " bytes";
    // The game's own arithmetic, which the browser build answers with, gives the same digests.
    EXPECT_EQ(eng::Md5Digest::Hex(c.text), c.hex) << c.text.size() << " bytes, the game's own digest";
  }
}

TEST(Md5, BytesAndTextOfTheSameDataAgree) {
  const std::vector<std::uint8_t> bytes = {0, 0xff, 0x10, 0, 'a'};
  // The length is passed because the data starts with a zero byte.
  std::string text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  EXPECT_EQ(eng::Md5::Hex(bytes), eng::Md5::Hex(text));
  // The two differ only in the fifth byte, after both zeros; hashing that stopped at a zero would
  // make them equal.
  EXPECT_NE(eng::Md5::Hex(text), eng::Md5::Hex(text.substr(0, 4)));
}

}  // namespace
