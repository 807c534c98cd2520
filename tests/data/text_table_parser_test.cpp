#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/text_table_parser.h"

namespace parlor {
namespace {

const char* kTable =
    "Key\tChineseSimplified\tEnglish\tThai\n"
    "ID_101\t同意\tAgree\tยอมรับ\n"
    "\n"
    "\r\n"
    "ID_124\t网络不可用\tNo network.\\nTry again later.\tไม่มีเครือข่าย\n";

TEST(TextTableParser, PicksTheColumnByLanguagePrefixAndFallsBackToEnglish) {
  // The same texts with English first and Chinese after it, and a table with neither English nor Chinese.
  const std::string englishFirst = "Key\tEnglish\tChineseSimplified\nID_101\tAgree\t同意\nID_124\tNo\t不\n";
  const std::string noEnglish = "Key\tThai\tJapanese\nID_101\tยอมรับ\t同意する\nID_124\tไม่\tいいえ\n";
  struct Case {
    std::string table;
    const char* language;
    std::size_t column;
    const char* agree;
  };
  const std::vector<Case> cases = {
      {kTable, "English", 2, "Agree"},
      {kTable, "Thai", 3, "ยอมรับ"},
      {kTable, "ChineseSimplified", 1, "同意"},
      {kTable, "Chinese", 1, "同意"},             // "ChineseSimplified" begins with "Chinese"
      {kTable, "ChineseTraditional", 1, "同意"},  // no column of its own: the Chinese one
      {kTable, "French", 2, "Agree"},             // no column of its own: English
      {kTable, "Unknown", 2, "Agree"},
      {englishFirst, "ChineseTraditional", 2, "同意"},
      {englishFirst, "Thai", 1, "Agree"},
      {noEnglish, "French", 1, "ยอมรับ"},  // neither: the first language column
      {noEnglish, "Japanese", 2, "同意する"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.language) + " in " + c.table.substr(0, c.table.find('\n')));
    auto result = TextTableParser::Parse(c.table, c.language);
    ASSERT_TRUE(result.Ok()) << result.Message();
    EXPECT_EQ(result.value.column, c.column);
    EXPECT_EQ(result.value.texts.at("ID_101"), c.agree);
    EXPECT_EQ(result.value.texts.size(), 2u);
  }
}

TEST(TextTableParser, BackslashNIsALineBreakAndLineEndsAndAByteOrderMarkAreReadPast) {
  auto result = TextTableParser::Parse(kTable, "English");
  EXPECT_EQ(result.value.texts.at("ID_124"), "No network.\nTry again later.");
  struct Case {
    const char* text;
    const char* note;
  };
  for (const Case& c : {Case{"Key\tEnglish\r\nID_1\tOne\r\nID_2\tTwo\r\r\n", "has CR LF line ends"},
                        Case{"\xEF\xBB\xBFKey\tEnglish\nID_1\tOne\nID_2\tTwo\r\r", "starts with a byte-order mark"}}) {
    auto read = TextTableParser::Parse(c.text, "English");
    ASSERT_TRUE(read.Ok()) << read.Message();
    EXPECT_EQ(read.value.header.at(0), "Key");
    EXPECT_EQ(read.value.texts.at("ID_1"), "One");
    EXPECT_EQ(read.value.texts.at("ID_2"), "Two\r") << "only the line end's carriage return goes";
    ASSERT_EQ(read.notes.size(), 1u);
    EXPECT_NE(read.notes[0].find(c.note), std::string::npos) << read.notes[0];
  }
}

TEST(TextTableParser, RepeatedKeyOrMissingCellFailsKeepingEarlierTexts) {
  const std::string header = "Key\tChineseSimplified\tEnglish\n";
  struct Case {
    std::string text;
    const char* language;
    const char* fault;
    std::size_t kept;
  };
  const std::vector<Case> cases = {
      {header + "ID_1\ta\tA\nID_2\tb\tB\nID_1\tc\tC\nID_3\td\tD", "English",
       "MultiLanguage.txt: line 4 (ID_1): the key is already on line 2", 2},
      {header + "ID_1\ta\tA\nID_2\tb\nID_3\tc\tC", "English",
       "MultiLanguage.txt: line 3 (ID_2): has no text for English", 1},
      {header + "ID_1", "ChineseSimplified", "line 2 (ID_1): has no text for ChineseSimplified", 0},
  };
  for (const auto& c : cases) {
    auto result = TextTableParser::Parse(c.text, c.language);
    ASSERT_FALSE(result.Ok()) << c.text;
    EXPECT_NE(result.Message().find(c.fault), std::string::npos) << result.Message();
    EXPECT_EQ(result.value.texts.size(), c.kept) << c.text;
  }
  // A line missing a later column is fine while an earlier column is in use.
  EXPECT_TRUE(TextTableParser::Parse(header + "ID_2\tb", "ChineseSimplified").Ok());
}

}  // namespace
}  // namespace parlor
