#include <gtest/gtest.h>

#include "platform/base/utf8.h"

using eng::Utf8;

TEST(Utf8, PrintableEscapesControlsAndBrokenBytesAndKeepsTheRest) {
  struct Case {
    std::string text, shown;
  };
  const Case cases[] = {
      {"English", "English"},
      {"\xe4\xbb\x8a \xe0\xb8\x9c\xf0\x9f\x92\x84 a\\b", "\xe4\xbb\x8a \xe0\xb8\x9c\xf0\x9f\x92\x84 a\\b"},
      // A title change, a line break, a tab, DEL and an eight-bit CSI.
      {"\x1b]0;owned\x07", "\\x1B]0;owned\\x07"},
      {"a\nb\r\tc\x7f", "a\\x0Ab\\x0D\\x09c\\x7F"},
      {"\xc2\x9b[J", "\\xC2\\x9B[J"},
      {std::string("a\0b", 3), "a\\x00b"},
      // A stray continuation byte, a cut sequence, an overlong form and an encoded surrogate.
      {"\x80x", "\\x80x"},
      {"\xe4\xbb", "\\xE4\\xBB"},
      {"\xc0\xaf", "\\xC0\\xAF"},
      {"\xed\xa0\x80", "\\xED\\xA0\\x80"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Utf8::Printable(c.text), c.shown) << c.shown;
    EXPECT_EQ(Utf8::Printable(Utf8::Printable(c.text)), c.shown) << "escaping twice changes nothing";
  }
}
