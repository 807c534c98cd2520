// The yardstick for the game's cold start: a bare SDL2 program that starts SDL, loads one PNG into a
// surface and says so, as the game says its home page is up.
//
//   bare_sdl_png PNG
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: bare_sdl_png PNG\n");
    return 2;
  }
  if (SDL_Init(SDL_INIT_EVENTS) != 0 || !(IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG)) {
    std::fprintf(stderr, "bare_sdl_png: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Surface* picture = IMG_Load(argv[1]);
  if (!picture) {
    std::fprintf(stderr, "bare_sdl_png: %s: %s\n", argv[1], IMG_GetError());
    return 1;
  }
  std::fprintf(stderr, "loaded %dx%d\n", picture->w, picture->h);
  SDL_FreeSurface(picture);
  IMG_Quit();
  SDL_Quit();
  return 0;
}
