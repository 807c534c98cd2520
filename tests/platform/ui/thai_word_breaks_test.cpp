#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/base/utf8.h"
#include "platform/ui/text_renderer.h"
#include "platform/ui/thai_word_breaks.h"

using eng::Script;
using eng::TextRenderer;
using eng::TextStyle;
using eng::ThaiWordBreaks;
using eng::Utf8;

namespace {

bool IsThai(char32_t c) { return c >= 0x0E00 && c <= 0x0E7F; }
bool IsGap(char32_t c) { return c == ' ' || c == 0x200B || c == '\n' || c == 0x3000; }

// The Thai column of the game's text table, by key.
std::vector<std::pair<std::string, std::string>> ThaiTexts() {
  std::ifstream table(std::string(PARLOR_SOURCE_DIR) + "/assets/Local/MultiLanguage.txt");
  std::vector<std::pair<std::string, std::string>> texts;
  std::string row;
  std::getline(table, row);  // the heading
  while (std::getline(table, row)) {
    std::vector<std::string> cells;
    std::stringstream cellsOf(row);
    for (std::string cell; std::getline(cellsOf, cell, '\t');) cells.push_back(cell);
    if (cells.size() < 4) continue;
    std::string text = cells[3];
    // The table writes line ends as \n.
    for (size_t at; (at = text.find("\\n")) != std::string::npos;) text.replace(at, 2, "\n");
    if (std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) == 0xE0; }))
      texts.emplace_back(cells[0], text);
  }
  return texts;
}

// Where, in the text's code points, each line after the first begins; fails when the lines do not spell the text.
// Zero-width spaces draw nothing, so a line shows its text without them.
std::vector<size_t> LineStarts(const std::u32string& text, const std::vector<TextRenderer::Line>& lines) {
  std::vector<size_t> starts;
  size_t at = 0;
  for (size_t k = 0; k < lines.size(); ++k) {
    std::string shown;
    for (const auto& run : lines[k].runs) shown += run.utf8;
    const std::u32string cps = Utf8::Decode(shown);
    while (at < text.size() && (text[at] == '\r' || (IsGap(text[at]) && (cps.empty() || text[at] != cps[0])))) ++at;
    if (k > 0) starts.push_back(at);
    for (char32_t c : cps) {
      while (at < text.size() && text[at] == 0x200B && c != 0x200B) ++at;
      if (at >= text.size() || text[at] != c) {
        ADD_FAILURE() << "line " << k << " is not the text's next part: " << shown;
        return starts;
      }
      ++at;
    }
  }
  return starts;
}

// The widest piece the layout may not break: a dictionary word with what clings to it (a quote mark), or a run
// between spaces outside Thai.
int WidestWord(const std::u32string& text, const TextStyle& style) {
  const std::vector<size_t> breaks = ThaiWordBreaks::Find(text);
  std::set<size_t> cuts(breaks.begin(), breaks.end());
  int widest = 0;
  std::u32string word;
  auto measure = [&] {
    if (!word.empty()) widest = std::max(widest, TextRenderer::PreferredWidth(Utf8::Encode(word), style));
    word.clear();
  };
  for (size_t i = 0; i < text.size(); ++i) {
    if (IsGap(text[i]) || cuts.count(i)) measure();
    if (!IsGap(text[i])) word.push_back(text[i]);
  }
  measure();
  return widest;
}

}  // namespace

// Every Thai text of the game, laid out in boxes from as narrow as its widest word up, breaks its lines only
// where libthai's dictionary puts a word boundary, at a space or zero-width space, or where Thai meets another script.
TEST(ThaiWordBreaks, NoThaiTextOfTheGameBreaksInsideAWord) {
  TextStyle style;
  style.size = 40;
  style.font = Script::Thai;
  const auto texts = ThaiTexts();
  ASSERT_GT(texts.size(), 100u);
  int broken = 0;
  for (const auto& [key, utf8] : texts) {
    const std::u32string text = Utf8::Decode(utf8);
    const std::vector<size_t> found = ThaiWordBreaks::Find(text);
    const std::set<size_t> words(found.begin(), found.end());
    const int widest = WidestWord(text, style);
    for (int width : {widest, widest + widest / 3, widest * 2}) {
      SCOPED_TRACE(key + " in " + std::to_string(width) + " px: " + utf8);
      const auto lines = TextRenderer::Layout(utf8, style, width);
      for (size_t at : LineStarts(text, lines)) {
        ++broken;
        const bool atGap = at > 0 && (IsGap(text[at - 1]) || IsGap(text[at]));
        const bool betweenScripts = at > 0 && at < text.size() && !(IsThai(text[at - 1]) && IsThai(text[at]));
        EXPECT_TRUE(words.count(at) || atGap || betweenScripts)
            << "a line breaks inside a word: " << Utf8::Encode(text.substr(0, at)) << "|"
            << Utf8::Encode(text.substr(at));
      }
    }
  }
  EXPECT_GT(broken, 200) << "the boxes were too wide to break lines";
}

// The words a syllable guess used to split stay whole in every box they fit in.
TEST(ThaiWordBreaks, WordsOnceSplitBySyllableStayWhole) {
  TextStyle style;
  style.size = 40;
  style.font = Script::Thai;
  struct Case {
    const char* text;
    const char* word;
  };
  const Case cases[] = {
      {"การจัดเรตอายุ", "อายุ"},
      {"สุดสัปดาห์นี้คุณยายของฉันอายุครบแปดสิบ", "อายุ"},
      {"คุณยายบอกว่าสีนี้เข้ากับฉันเสมอ", "ยาย"},
      {"สุดสัปดาห์นี้คุณยายของฉันอายุครบแปดสิบ", "สัปดาห์"},
      {"อยากได้สีที่ดูสนุกเหมือนงานปาร์ตี้", "ปาร์ตี้"},
  };
  for (const Case& c : cases) {
    const std::u32string text = Utf8::Decode(c.text), word = Utf8::Decode(c.word);
    const size_t from = text.find(word);
    ASSERT_NE(from, std::u32string::npos) << c.text;
    const int wordWidth = TextRenderer::PreferredWidth(c.word, style);
    const int whole = TextRenderer::PreferredWidth(c.text, style);
    for (int width = std::max(wordWidth, WidestWord(text, style)); width < whole; width += 7) {
      SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(width) + " px");
      for (size_t at : LineStarts(text, TextRenderer::Layout(c.text, style, width)))
        EXPECT_FALSE(at > from && at < from + word.size())
            << c.word << " is split: " << Utf8::Encode(text.substr(0, at)) << "|" << Utf8::Encode(text.substr(at));
    }
  }
}

// Breaks come only inside Thai, never at its edges nor in other scripts, and never before a mark.
TEST(ThaiWordBreaks, BreaksFallBetweenThaiWordsOnly) {
  const std::u32string text = Utf8::Decode("Hi คุณยายบอกว่า OK สวัสดีครับ");
  const std::vector<size_t> breaks = ThaiWordBreaks::Find(text);
  ASSERT_FALSE(breaks.empty());
  EXPECT_TRUE(std::is_sorted(breaks.begin(), breaks.end()));
  for (size_t at : breaks) {
    ASSERT_GT(at, 0u);
    ASSERT_LT(at, text.size());
    EXPECT_TRUE(IsThai(text[at - 1]) && IsThai(text[at])) << at;
    const char32_t c = text[at];
    EXPECT_FALSE(c == 0x0E31 || (c >= 0x0E34 && c <= 0x0E3A) || (c >= 0x0E47 && c <= 0x0E4E)) << at;
  }
  // "คุณ|ยาย|บอก|ว่า"
  const size_t thai = text.find(U'ค');
  for (size_t expected : {thai + 3, thai + 6, thai + 9})
    EXPECT_NE(std::find(breaks.begin(), breaks.end(), expected), breaks.end()) << expected;
}
