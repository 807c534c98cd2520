#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/font_finder.h"
#include "platform/ui/text_renderer.h"
#include "platform/ui/ui_text.h"

using eng::Script;
using eng::TextAnchor;
using eng::TextRenderer;
using eng::TextStyle;

namespace {
// Scans for pixels with any alpha and returns the span from the first to the last inked column,
// gaps included. A blank image leaves first at the width and last at -1, so the result is negative
// (-400 for 400 columns) and a check for more than 0 fails.
int InkColumns(const eng::Image& img, int& first, int& last) {
  first = img.Width();
  last = -1;
  for (int x = 0; x < img.Width(); ++x)
    for (int y = 0; y < img.Height(); ++y)
      if (img.At(x, y).a > 0) {
        first = std::min(first, x);
        last = std::max(last, x);
      }
  return last - first + 1;
}
}  // namespace

// The fonts come with the game, in its fonts folder, whatever the system has installed.
TEST(TextRenderer, TheThreeFontsComeWithTheGame) {
  for (const char* family : {"DejaVu Sans", "WenQuanYi Micro Hei", "Loma"}) {
    const std::string path = eng::FontFinder::Find(family);
    EXPECT_NE(path.find("/fonts/" + eng::FontFinder::FileOf(family)), std::string::npos) << family << ": " << path;
    EXPECT_EQ(path.rfind("/usr/share/fonts", 0), std::string::npos) << family << ": " << path;
  }
  EXPECT_TRUE(eng::FontFinder::Find("No Such Family Anywhere").empty());
}

// A character the text's font lacks is drawn by a font that has it, and only that character.
TEST(TextRenderer, AGlyphTheFontLacksComesFromAnotherFont) {
  TextStyle style;
  style.size = 40;
  style.font = Script::Thai;
  // Loma has no arrows; DejaVu Sans has.
  auto lines = TextRenderer::Layout("ก→ข", style, 0);
  ASSERT_EQ(lines.size(), 1u);
  ASSERT_EQ(lines[0].runs.size(), 3u);
  EXPECT_EQ(lines[0].runs[0].script, Script::Thai);
  EXPECT_EQ(lines[0].runs[1].script, Script::Latin);
  EXPECT_EQ(lines[0].runs[1].utf8, "→");
  EXPECT_EQ(lines[0].runs[2].script, Script::Thai);
  // What the font has stays in it.
  lines = TextRenderer::Layout("กA", style, 0);
  ASSERT_EQ(lines[0].runs.size(), 1u);
  EXPECT_EQ(lines[0].runs[0].script, Script::Thai);
}

TEST(TextRenderer, PreferredHeightGrowsByWholeLinesWhenWrapping) {
  TextStyle style;
  style.size = 40;
  std::string text = "Mix the shade she wants and paint it on";
  int one = TextRenderer::PreferredHeight("Mix", style, 2000);
  ASSERT_GT(one, 40);
  EXPECT_EQ(TextRenderer::PreferredHeight(text, style, 2000), one);
  auto lines = TextRenderer::Layout(text, style, 300);
  EXPECT_GT(lines.size(), 2u);
  // The height is the line count times the height of one line, with no extra spacing between
  // lines.
  EXPECT_EQ(TextRenderer::PreferredHeight(text, style, 300), one * static_cast<int>(lines.size()));
  for (const auto& line : lines) EXPECT_LE(line.width, 300);
  style.wrap = false;
  EXPECT_EQ(TextRenderer::PreferredHeight(text, style, 300), one);
  // A newline breaks the line even with wrapping off, and the trailing one opens an empty third
  // line that counts towards the height.
  EXPECT_EQ(TextRenderer::PreferredHeight("a\nb\n", style, 300), one * 3);
}

TEST(TextRenderer, ChineseBreaksBetweenCharactersButNotBeforeClosingPunctuation) {
  TextStyle style;
  style.size = 40;
  auto lines = TextRenderer::Layout("今天想要一个漂亮的妆容，谢谢。", style, 200);
  ASSERT_GT(lines.size(), 1u);
  for (const auto& line : lines) {
    ASSERT_FALSE(line.runs.empty());
    EXPECT_EQ(line.runs[0].script, Script::Han);
    // rfind with position 0 can only match at the start, so a result of 0 means the line begins
    // with that mark.
    EXPECT_NE(line.runs[0].utf8.rfind("，", 0), 0u) << "line starts with a comma";
    EXPECT_NE(line.runs[0].utf8.rfind("。", 0), 0u);
  }
}

// English shown in the Chinese or Thai font (as the English column is) still wraps between words.
TEST(TextRenderer, LatinWordsStayWholeWhateverTheNeutralFont) {
  const std::string text = "Paint the eyeshadow onto her eyelids with your finger";
  for (Script font : {Script::Latin, Script::Han, Script::Thai}) {
    TextStyle style;
    style.size = 56;
    style.font = font;
    auto lines = TextRenderer::Layout(text, style, 900);
    ASSERT_GT(lines.size(), 1u) << static_cast<int>(font);
    std::string joined;
    for (const auto& line : lines) {
      std::string utf8;
      for (const auto& run : line.runs) utf8 += run.utf8;
      EXPECT_LE(line.width, 900);
      // The space at a break belongs to neither line, so joining with one space restores the text.
      // A word cut in two would gain a space in its middle and fail the comparison below.
      joined += (joined.empty() ? "" : " ") + utf8;
    }
    EXPECT_EQ(joined, text) << "a word was cut in the font " << static_cast<int>(font);
  }
}

// The code points of a UTF-8 text that is all Thai (three bytes each).
std::u32string ThaiCodePoints(const std::string& s) {
  std::u32string out;
  // Takes three bytes at a time and drops an incomplete tail; a character of another length would
  // shift the ones after it. For example E0 B8 B1 gives 0, 0x38 << 6 and 0x31, which add up to
  // 0x0E31.
  for (size_t i = 0; i + 2 < s.size(); i += 3)
    out.push_back(((s[i] & 0x0F) << 12) | ((s[i + 1] & 0x3F) << 6) | (s[i + 2] & 0x3F));
  return out;
}

TEST(TextRenderer, ThaiMarksAndVowelsStayWithTheirLetterWhenAWordBreaks) {
  TextStyle style;
  style.size = 40;
  // Long Thai words without spaces; narrow boxes force breaks inside them.
  for (const std::string word : {"สวัสดีครับยินดีต้อนรับ", "อยู่ใต้ไฟเวทีต้องสวยมากแน่นอนเลยจ้ะ"})
    for (int width : {90, 150, 210}) {
      SCOPED_TRACE(word + " in " + std::to_string(width));
      auto lines = TextRenderer::Layout(word, style, width);
      ASSERT_GT(lines.size(), 1u);
      for (const auto& line : lines) {
        ASSERT_EQ(line.runs.size(), 1u);
        EXPECT_EQ(line.runs[0].script, Script::Thai);
        const std::u32string cps = ThaiCodePoints(line.runs[0].utf8);
        ASSERT_FALSE(cps.empty());
        const char32_t first = cps.front(), last = cps.back();
        // These ranges are the Thai vowel signs and tone marks drawn above or below a letter; at
        // the start of a line they would have no letter to sit on.
        EXPECT_FALSE(first == 0x0E31 || (first >= 0x0E34 && first <= 0x0E3A) || (first >= 0x0E47 && first <= 0x0E4E))
            << "a line starts with a mark: " << line.runs[0].utf8;
        // These take up their own width but still belong to the text before them; 0x0E46 is the
        // repetition mark.
        EXPECT_FALSE(first == 0x0E30 || first == 0x0E32 || first == 0x0E33 || first == 0x0E45 || first == 0x0E46)
            << "a line starts with a vowel that follows its letter: " << line.runs[0].utf8;
        // The vowels 0x0E40 to 0x0E44 are stored before the consonant they are read with, so a
        // break after one would separate the pair.
        EXPECT_FALSE(last >= 0x0E40 && last <= 0x0E44) << "a line ends on a vowel written before its letter";
      }
    }
}

TEST(TextRenderer, AThaiLineWithoutSpacesBreaksBetweenItsWords) {
  TextStyle style;
  style.size = 40;
  // "เห็นสีนี้ในนิตยสารแล้ว" fits and "หลงรักเลย" follows: the break falls after the word "แล้ว", not inside "หลง".
  const std::string first = "เห็นสีนี้ในนิตยสารแล้ว", rest = "หลงรักเลย";
  const int width = TextRenderer::PreferredWidth(first + "หล", style);
  auto lines = TextRenderer::Layout(first + rest, style, width);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].runs[0].utf8, first);
  EXPECT_EQ(lines[1].runs[0].utf8, rest);
}

TEST(TextRenderer, ThaiBreaksAtTheZeroWidthSpacesBetweenItsWords) {
  TextStyle style;
  style.size = 40;
  const std::vector<std::string> words{"การแต่งหน้า", "ใน", "ด่าน", "นี้", "จะ", "ไม่", "ถูก", "บันทึก"};
  std::string text;
  for (const std::string& w : words) text += (text.empty() ? "" : "\u200b") + w;
  int widest = 0;
  for (const std::string& w : words) widest = std::max(widest, TextRenderer::PreferredWidth(w, style));
  // The narrowest box still holds the widest word with 4 pixels to spare, so no width here forces
  // a break inside a word.
  for (int width : {widest + 4, widest * 3 / 2, widest * 2}) {
    SCOPED_TRACE(width);
    auto lines = TextRenderer::Layout(text, style, width);
    ASSERT_GT(lines.size(), 1u);
    // Every line holds whole words, in order, and nothing of the invisible spaces.
    size_t next = 0;
    for (const auto& line : lines) {
      std::string shown;
      for (const auto& run : line.runs) shown += run.utf8;
      std::string whole;
      while (next < words.size() && whole.size() < shown.size()) whole += words[next++];
      // Words were added until they were at least as long in bytes as the line. A cut word or a
      // leftover zero width space therefore makes the two strings differ.
      EXPECT_EQ(shown, whole);
    }
    // Catches words lost from the end, which the comparison of each line cannot notice.
    EXPECT_EQ(next, words.size());
  }
}

TEST(TextRenderer, MixedScriptsSplitIntoRunsAndAlignmentMovesTheInk) {
  TextStyle style;
  style.size = 30;
  // Wrapping is still on in this style, yet a width of 0 sets no limit and everything stays on one
  // line.
  auto lines = TextRenderer::Layout("Hi 你好 สวัสดี", style, 0);
  ASSERT_EQ(lines.size(), 1u);
  ASSERT_EQ(lines[0].runs.size(), 4u);  // "Hi ", "你好", " ", "สวัสดี"
  EXPECT_EQ(lines[0].runs[1].script, Script::Han);
  EXPECT_EQ(lines[0].runs[3].script, Script::Thai);

  int first = 0, last = 0;
  style.anchor = TextAnchor::MiddleLeft;
  auto left = TextRenderer::Render("Hi", style, 400, 60);
  InkColumns(left, first, last);
  EXPECT_LT(first, 10);
  style.anchor = TextAnchor::MiddleRight;
  auto right = TextRenderer::Render("Hi", style, 400, 60);
  InkColumns(right, first, last);
  EXPECT_GT(last, 385);
  style.anchor = TextAnchor::MiddleCenter;
  style.color = {1, 0, 0, 1};
  auto centre = TextRenderer::Render("Hi", style, 400, 60);
  int width = InkColumns(centre, first, last);
  EXPECT_NEAR(first + width / 2.0, 200, 6);
  bool red = false;
  // Glyph edges may be partly transparent, so the search accepts one fully opaque pure red pixel
  // anywhere.
  for (int y = 0; y < 60 && !red; ++y)
    for (int x = 0; x < 400 && !red; ++x)
      red = centre.At(x, y).a == 255 && centre.At(x, y).r == 255 && centre.At(x, y).g == 0;
  EXPECT_TRUE(red);
}

TEST(TextRenderer, BrokenUtf8StillDraws) {
  TextStyle style;
  // The bytes ff and fe never occur in UTF-8, and e4 bd is a three-byte character missing its last
  // byte. The space after \xfe also matters: a letter e right behind it would be read as part of
  // the hex escape.
  auto img = TextRenderer::Render(std::string("ok \xff\xfe end \xe4\xbd"), style, 400, 60);
  int first = 0, last = 0;
  EXPECT_GT(InkColumns(img, first, last), 0);
}

namespace {

TEST(UiTextScale, LargeTextGrowsAsFarAsItsBoxAllowsAndNeverBelowItsOwnSize) {
  eng::UiText::SetScale(1.25f);
  TextStyle base;
  base.size = 64;
  base.wrap = false;
  const int width64 = TextRenderer::PreferredWidth("Colour-blind aid", base);
  struct Case {
    const char* text;
    bool wrap;
    int w, h;
    int atLeast, atMost;
  };
  const Case cases[] = {
      {"Sound", false, 640, 200, 80, 80},                                // room to spare: the full factor
      {"Colour-blind aid", false, width64 + 20, 200, 64, 79},            // grows only as far as the width allows
      {"Colour-blind aid", false, width64 / 2, 200, 64, 64},             // already too wide: its own size, no smaller
      {"Paint the eyeshadow onto her eyelids", true, 520, 100, 64, 64},  // no room for another line
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + std::string(" in ") + std::to_string(c.w) + "x" + std::to_string(c.h));
    eng::UiText text;
    text.SetText(c.text);
    text.SetFontSize(64);
    text.SetWrap(c.wrap);
    const int fitted = text.FittedSize(c.w, c.h);
    EXPECT_GE(fitted, c.atLeast);
    EXPECT_LE(fitted, c.atMost);
    if (fitted > 64) {
      TextStyle style = base;
      style.size = fitted;
      EXPECT_LE(TextRenderer::PreferredWidth(c.text, style), c.w);
    }
  }
  eng::UiText::SetScale(1);
  eng::UiText plain;
  plain.SetText("Sound");
  plain.SetFontSize(64);
  EXPECT_EQ(plain.FittedSize(640, 200), 64) << "the normal size draws every text at its own size";
}

}  // namespace
