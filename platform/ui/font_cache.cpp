#include "platform/ui/font_cache.h"

#include <SDL_ttf.h>

#include <map>
#include <utility>

#include "platform/base/log.h"
#include "platform/services/sdl_libraries.h"
#include "platform/ui/font_finder.h"

namespace eng {
namespace {

using FontMap = std::map<std::pair<Script, int>, TTF_Font*>;

void CloseFonts(FontMap& fonts) {
  // Entries can be null, since Get also stores failed searches.
  for (auto& [key, font] : fonts)
    if (font) TTF_CloseFont(font);
  fonts.clear();
}

// The open fonts, closed at the latest when the process ends.
struct OpenFonts {
  FontMap fonts;
  ~OpenFonts() {
    // Once SDL_ttf has shut down, its fonts may no longer be closed, so they are skipped.
    if (TTF_WasInit()) CloseFonts(fonts);
  }
};

FontMap& Open() {
  static OpenFonts open;
  return open.fonts;
}

TTF_Font* OpenFamily(const std::string& family, int size, Script script) {
  std::string path = FontFinder::Find(family);
  if (path.empty()) return nullptr;
  TTF_Font* font = TTF_OpenFont(path.c_str(), size);
  if (!font) {
    Log::Error("cannot open font \"" + path + "\": " + TTF_GetError());
    return nullptr;
  }
  // Follows the script asked for, not the family, so a fallback font also shapes Thai text as
  // Thai.
  if (script == Script::Thai) TTF_SetFontScriptName(font, "Thai");
  return font;
}

}  // namespace

const char* FontCache::Family(Script script) {
  switch (script) {
    case Script::Han:
      return "WenQuanYi Micro Hei";
    case Script::Thai:
      return "Loma";
    case Script::Latin:
      break;
  }
  return "DejaVu Sans";
}

TTF_Font* FontCache::Get(Script script, int pixelSize) {
  if (pixelSize < 1) pixelSize = 1;
  auto key = std::make_pair(script, pixelSize);
  auto& fonts = Open();
  if (auto it = fonts.find(key); it != fonts.end()) return it->second;
  TTF_Font* font = nullptr;
  if (SdlLibraries::Fonts()) {
    font = OpenFamily(Family(script), pixelSize, script);
    for (Script other : {Script::Latin, Script::Han, Script::Thai}) {
      if (font) break;
      font = OpenFamily(Family(other), pixelSize, script);
    }
    static bool warned = false;
    if (!font && !warned) {
      warned = true;
      Log::Error(std::string("no font found for texts (looked for \"") + Family(script) +
                 "\" in the game's fonts folder)");
    }
  }
  fonts[key] = font;
  return font;
}

// Pointers handed out by Get dangle after this.
void FontCache::CloseAll() { CloseFonts(Open()); }

}  // namespace eng
