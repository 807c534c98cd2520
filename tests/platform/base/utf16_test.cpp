/*
 * Converts texts between UTF-8 and UTF-16 in both directions, then checks how malformed input is
 * replaced.
 */
#include <gtest/gtest.h>

#include "platform/base/utf16.h"

using eng::Utf16;

TEST(Utf16, RoundTripsEveryPlaneAndReplacesBrokenBytes) {
  struct Case {
    std::string utf8;
    std::u16string utf16;
  };
  const Case cases[] = {
      {"abc", u"abc"},
      {"\xe4\xbb\x8a\xe5\xa4\xa9", u"今天"},
      {"\xe0\xb8\x9c\xe0\xb8\xaa\xe0\xb8\xa1", u"ผสม"},
      {"\xf0\x9f\x92\x84", u"\U0001F484"},
      {std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Utf16::FromUtf8(c.utf8), c.utf16) << c.utf8;
    EXPECT_EQ(Utf16::ToUtf8(c.utf16), c.utf8) << c.utf8;
  }
  // A stray continuation byte, a cut sequence, an overlong form and an encoded surrogate.
  EXPECT_EQ(Utf16::FromUtf8("\x80x"), u"\ufffdx");
  // Here each broken byte gets its own U+FFFD: two for the cut sequence, three for the encoded
  // surrogate below.
  EXPECT_EQ(Utf16::FromUtf8("\xe4\xbb"), u"\ufffd\ufffd");
  EXPECT_EQ(Utf16::FromUtf8("\xc0\xaf"), u"\ufffd\ufffd");
  EXPECT_EQ(Utf16::FromUtf8("\xed\xa0\x80"), u"\ufffd\ufffd\ufffd");
  // A lone surrogate has no UTF-8 form, so it becomes U+FFFD as well.
  EXPECT_EQ(Utf16::ToUtf8(std::u16string(1, u'\xd800')), "\xef\xbf\xbd");
}
