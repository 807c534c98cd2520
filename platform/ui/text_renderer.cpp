#include "platform/ui/text_renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>

#include "platform/base/utf8.h"
#include "platform/render/blend_kernels.h"
#include "platform/ui/thai_word_breaks.h"

namespace eng {
namespace {

// One piece that is never split across lines unless it alone is too wide.
struct Token {
  std::vector<char32_t> text;
  Script script = Script::Latin;
  bool space = false;
  bool newline = false;
  bool ideograph = false;  // a Chinese character, which may break from its neighbours
};

std::vector<char32_t> DecodeUtf8(std::string_view s) {
  std::vector<char32_t> out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = s[i];
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    char32_t cp = extra == 0 ? c : extra == 1 ? c & 0x1F : extra == 2 ? c & 0x0F : c & 0x07;
    bool ok = extra >= 0 && i + extra < s.size();
    for (int k = 1; ok && k <= extra; ++k) {
      unsigned char cc = s[i + k];
      ok = (cc & 0xC0) == 0x80;
      cp = (cp << 6) | (cc & 0x3F);
    }
    // A broken byte sequence shows as the replacement character and the text goes on.
    out.push_back(ok ? cp : 0xFFFD);
    i += ok ? extra + 1 : 1;
  }
  return out;
}

bool IsThai(char32_t c) { return c >= 0x0E00 && c <= 0x0E7F; }
bool IsThaiMark(char32_t c) { return c == 0x0E31 || (c >= 0x0E34 && c <= 0x0E3A) || (c >= 0x0E47 && c <= 0x0E4E); }
bool IsCombining(char32_t c) { return IsThaiMark(c) || (c >= 0x0300 && c <= 0x036F); }
// Thai vowels written before their consonant, and those that only ever follow one: a line never ends
// on the first kind nor starts with the second.
bool IsThaiLeadingVowel(char32_t c) { return c >= 0x0E40 && c <= 0x0E44; }
bool IsThaiFollowingVowel(char32_t c) {
  return c == 0x0E30 || c == 0x0E32 || c == 0x0E33 || c == 0x0E45 || c == 0x0E46;
}
bool IsHan(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || c >= 0x20000;
}
// Chinese punctuation that must not begin a line.
bool IsClosingPunct(char32_t c) {
  return c == 0x3001 || c == 0x3002 || c == 0xFF0C || c == 0xFF01 || c == 0xFF1F || c == 0xFF1A || c == 0xFF1B ||
         c == 0x300D || c == 0x300F || c == 0xFF09 || c == 0x201D;
}
Script ScriptOf(char32_t c) { return IsThai(c) ? Script::Thai : IsHan(c) ? Script::Han : Script::Latin; }

// The font that draws `c`: the wanted one when it has the glyph, else the first other that has it (an
// arrow the Thai font lacks comes from the Latin one); the wanted one when none has it.
Script FontFor(char32_t c, Script wanted, int size) {
  TTF_Font* own = FontCache::Get(wanted, size);
  if (!own || TTF_GlyphIsProvided32(own, c)) return wanted;
  for (Script other : {Script::Latin, Script::Han, Script::Thai}) {
    if (other == wanted) continue;
    TTF_Font* font = FontCache::Get(other, size);
    if (font && TTF_GlyphIsProvided32(font, c)) return other;
  }
  return wanted;
}

std::vector<Token> Tokenize(const std::vector<char32_t>& cps, Script neutralFont, int size) {
  std::vector<Token> tokens;
  // Thai words are tokens of their own, as if spaces stood between them.
  const std::vector<size_t> wordStarts = ThaiWordBreaks::Find({cps.data(), cps.size()});
  size_t nextWord = 0;
  for (size_t i = 0; i < cps.size(); ++i) {
    char32_t c = cps[i];
    while (nextWord < wordStarts.size() && wordStarts[nextWord] < i) ++nextWord;
    const bool startsWord = nextWord < wordStarts.size() && wordStarts[nextWord] == i;
    if (c == '\r') continue;
    if (c == '\n') {
      tokens.push_back({{}, neutralFont, false, true});
      continue;
    }
    // A zero-width space marks where a line may break between words of a script that has no spaces
    // (Thai); it takes no room and draws nothing.
    if (c == 0x200B) {
      tokens.push_back({{}, neutralFont, true, false});
      continue;
    }
    bool space = c == ' ' || c == '\t' || c == 0x3000;
    if (c == '\t') c = ' ';
    Token* last = tokens.empty() ? nullptr : &tokens.back();
    const Script own = ScriptOf(c);
    // Latin letters are drawn in the neutral font, yet still break only between words.
    Script script = own == Script::Latin ? neutralFont : own;
    // Marks stay with the letter they sit on, whatever font drew it.
    if (!space && !IsCombining(c)) script = FontFor(c, script, size);
    bool joins = last && !last->newline && last->space == space && !startsWord &&
                 (space || (IsCombining(c) && !last->text.empty()) || IsClosingPunct(c) ||
                  (own != Script::Han && !last->ideograph && last->script == script));
    if (joins) last->text.push_back(c);
    else tokens.push_back({{c}, space ? neutralFont : script, space, false, own == Script::Han});
  }
  return tokens;
}

int Measure(const std::vector<char32_t>& text, Script script, int size) {
  TTF_Font* font = FontCache::Get(script, size);
  if (!font || text.empty()) return 0;
  const std::string utf8 = Utf8::Encode({text.data(), text.size()});
  int w = 0, h = 0;
  TTF_SizeUTF8(font, utf8.c_str(), &w, &h);
  return w;
}

// Splits a word wider than the box into pieces that fit, keeping marks and vowels with their letters.
std::vector<Token> SplitWide(const Token& t, int size, int maxWidth) {
  std::vector<Token> out;
  Token piece{{}, t.script, false, false};
  // Where the piece had best be broken: before a vowel written ahead of its letter, or after one that
  // ends a syllable (Thai has no spaces; these fall between syllables). 0: nowhere better than the end.
  size_t goodBreak = 0;
  for (size_t i = 0; i < t.text.size(); ++i) {
    std::vector<char32_t> cluster{t.text[i]};
    if (IsThaiLeadingVowel(t.text[i]) && i + 1 < t.text.size()) cluster.push_back(t.text[++i]);
    while (i + 1 < t.text.size() && (IsCombining(t.text[i + 1]) || IsThaiFollowingVowel(t.text[i + 1])))
      cluster.push_back(t.text[++i]);
    std::vector<char32_t> grown = piece.text;
    grown.insert(grown.end(), cluster.begin(), cluster.end());
    if (!piece.text.empty() && Measure(grown, t.script, size) > maxWidth) {
      std::vector<char32_t> tail(piece.text.begin() + static_cast<std::ptrdiff_t>(goodBreak), piece.text.end());
      tail.insert(tail.end(), cluster.begin(), cluster.end());
      if (goodBreak > 0 && Measure(tail, t.script, size) <= maxWidth) {
        piece.text.resize(goodBreak);
        out.push_back(piece);
        piece.text = std::move(tail);
      } else {
        out.push_back(piece);
        piece.text = cluster;
      }
      goodBreak = 0;
    } else {
      if (IsThaiLeadingVowel(cluster.front()) && !piece.text.empty()) goodBreak = piece.text.size();
      piece.text = std::move(grown);
    }
    if (IsThaiFollowingVowel(cluster.back()) && piece.text.size() > cluster.size()) goodBreak = piece.text.size();
  }
  if (!piece.text.empty()) out.push_back(piece);
  return out;
}

void FinishLine(TextRenderer::Line& line, const std::vector<Token>& tokens, int size, float spacing,
                Script neutralFont) {
  // Trailing spaces take no room at the line end.
  size_t n = tokens.size();
  while (n > 0 && tokens[n - 1].space) --n;
  int ascent = 0, skip = 0;
  for (size_t i = 0; i < n; ++i) {
    const Token& t = tokens[i];
    if (line.runs.empty() || line.runs.back().script != t.script) line.runs.push_back({"", t.script, 0});
    line.runs.back().utf8 += Utf8::Encode({t.text.data(), t.text.size()});
  }
  line.width = 0;
  for (auto& run : line.runs) {
    run.width = 0;
    if (TTF_Font* f = FontCache::Get(run.script, size)) {
      int h = 0;
      TTF_SizeUTF8(f, run.utf8.c_str(), &run.width, &h);
      ascent = std::max(ascent, TTF_FontAscent(f));
      skip = std::max(skip, TTF_FontLineSkip(f));
    }
    line.width += run.width;
  }
  if (line.runs.empty())
    if (TTF_Font* f = FontCache::Get(neutralFont, size)) {
      ascent = TTF_FontAscent(f);
      skip = TTF_FontLineSkip(f);
    }
  line.ascent = ascent;
  line.height = static_cast<int>(std::lround(skip * spacing));
}

}  // namespace

std::vector<TextRenderer::Line> TextRenderer::Layout(std::string_view utf8, const TextStyle& style, int maxWidth) {
  std::vector<Line> lines;
  std::vector<Token> current;
  int used = 0;
  bool limit = style.wrap && maxWidth > 0;
  auto flush = [&] {
    Line line;
    FinishLine(line, current, style.size, style.lineSpacing, style.font);
    lines.push_back(std::move(line));
    current.clear();
    used = 0;
  };
  std::vector<Token> tokens = Tokenize(DecodeUtf8(utf8), style.font, style.size);
  for (size_t i = 0; i < tokens.size(); ++i) {
    const Token& t = tokens[i];
    if (t.newline) {
      flush();
      continue;
    }
    int w = Measure(t.text, t.script, style.size);
    if (limit && !t.space && w > maxWidth) {
      // Only this word is too wide: it starts a fresh line and breaks inside.
      if (!current.empty()) flush();
      std::vector<Token> pieces = SplitWide(t, style.size, maxWidth);
      for (size_t k = 0; k < pieces.size(); ++k) {
        current.push_back(pieces[k]);
        if (k + 1 < pieces.size()) flush();
      }
      used = Measure(pieces.back().text, t.script, style.size);
      continue;
    }
    if (limit && !t.space && used + w > maxWidth && !current.empty()) flush();
    if (t.space && current.empty() && !lines.empty()) continue;  // no leading space on a wrapped line
    current.push_back(t);
    used += w;
  }
  if (!current.empty() || lines.empty() || (!tokens.empty() && tokens.back().newline)) flush();
  return lines;
}

int TextRenderer::PreferredHeight(std::string_view utf8, const TextStyle& style, int width) {
  int h = 0;
  for (const Line& line : Layout(utf8, style, width)) h += line.height;
  return h;
}

int TextRenderer::PreferredWidth(std::string_view utf8, const TextStyle& style) {
  int w = 0;
  for (const Line& line : Layout(utf8, style, 0)) w = std::max(w, line.width);
  return w;
}

void TextRenderer::Draw(PixelView into, IntRect box, std::string_view utf8, const TextStyle& style) {
  std::vector<Line> lines = Layout(utf8, style, box.w);
  int total = 0;
  for (const Line& l : lines) total += l.height;
  int column = static_cast<int>(style.anchor) % 3, row = static_cast<int>(style.anchor) / 3;
  int y = box.y + (row == 0 ? 0 : row == 1 ? (box.h - total) / 2 : box.h - total);
  Rgba8 colour = Rgba8::From(style.color);
  for (const Line& line : lines) {
    int x = box.x + (column == 0 ? 0 : column == 1 ? (box.w - line.width) / 2 : box.w - line.width);
    for (const Run& run : line.runs) {
      TTF_Font* font = FontCache::Get(run.script, style.size);
      SDL_Surface* glyphs = font && !run.utf8.empty()
                                ? TTF_RenderUTF8_Blended(font, run.utf8.c_str(), SDL_Color{255, 255, 255, 255})
                                : nullptr;
      SDL_Surface* rgba = glyphs ? SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
      if (rgba) {
        // Fonts of different heights share one baseline.
        int top = y + line.ascent - TTF_FontAscent(font);
        ConstPixelView src(static_cast<const uint8_t*>(rgba->pixels), rgba->w, rgba->h, rgba->pitch);
        IntRect area = IntRect{x, top, rgba->w, rgba->h}.Intersect(into.Bounds());
        for (int py = area.y; py < area.Bottom(); ++py) {
          Rgba8* d = into.Row(py);
          const Rgba8* s = src.Row(py - top);
          for (int px = area.x; px < area.Right(); ++px) {
            Rgba8 g = s[px - x];
            d[px] = BlendKernels::Over(d[px], {colour.r, colour.g, colour.b, BlendKernels::Mul(g.a, colour.a)});
          }
        }
      }
      if (rgba) SDL_FreeSurface(rgba);
      if (glyphs) SDL_FreeSurface(glyphs);
      x += run.width;
    }
    y += line.height;
  }
}

Image TextRenderer::Render(std::string_view utf8, const TextStyle& style, int width, int height) {
  Image image(std::max(0, width), std::max(0, height));
  Draw(image.View(), image.Bounds(), utf8, style);
  return image;
}

}  // namespace eng
