// Opens a font the way the game does and, unless told "close", never closes it. Under the game's leak
// suppressions the leak checker must still report the font by TTF_OpenFont, while SDL_ttf's own
// start-up stays quiet.
#include <SDL_ttf.h>

#include <cstdio>
#include <string>

#include "platform/ui/font_finder.h"

int main(int argc, char** argv) {
  const bool close = argc > 1 && std::string(argv[1]) == "close";
  const std::string path = eng::FontFinder::Find("DejaVu Sans");
  if (path.empty() || TTF_Init() != 0) {
    std::fprintf(stderr, "unclosed_font: no DejaVu Sans to open\n");
    return 2;
  }
  TTF_Font* font = TTF_OpenFont(path.c_str(), 24);
  if (!font) {
    std::fprintf(stderr, "unclosed_font: TTF_OpenFont: %s\n", TTF_GetError());
    return 2;
  }
  if (close) {
    TTF_CloseFont(font);
    TTF_Quit();
  }
  std::printf("font %s\n", close ? "closed" : "left open");
  return 0;
}
