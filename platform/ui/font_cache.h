#pragma once
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace eng {

// The writing systems the game's texts use, each drawn with its own shipped font.
enum class Script { Latin, Han, Thai };

// Opens each (script, size) font once and keeps it: DejaVu Sans for Latin, WenQuanYi Micro Hei for Chinese,
// TLWG Loma for Thai (shaped as Thai by HarfBuzz). A missing font falls back to another shipped one.
class FontCache {
 public:
  // Null only when no font at all could be opened (the error is logged once).
  static TTF_Font* Get(Script script, int pixelSize);
  static const char* Family(Script script);
  // Closes every font (before SDL_ttf goes down).
  static void CloseAll();
};

}  // namespace eng
