/*
 * Starts each SDL library on first demand inside a function-local static, whose initializer runs
 * once even when several threads arrive together. The result is kept, so a failed start is logged
 * once and not tried again.
 */
#include "platform/services/sdl_libraries.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <string>

#include "platform/base/log.h"

namespace eng {

bool SdlLibraries::Image() {
  // IMG_Init answers with the formats that are running; only a missing PNG bit counts as failure.
  static const bool ok = [] {
    // PNG is the game's own format; the others are for pictures that come from outside.
    if ((IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG | IMG_INIT_WEBP | IMG_INIT_TIF) & IMG_INIT_PNG) == 0) {
      Log::Error(std::string("SDL_image could not start PNG support: ") + IMG_GetError());
      return false;
    }
    return true;
  }();
  return ok;
}

bool SdlLibraries::Fonts() {
  static const bool ok = [] {
    if (TTF_Init() != 0) {
      Log::Error(std::string("SDL_ttf could not start: ") + TTF_GetError());
      return false;
    }
    return true;
  }();
  return ok;
}

bool SdlLibraries::Video() {
  static const bool ok = [] {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      Log::Error(std::string("SDL video could not start: ") + SDL_GetError());
      return false;
    }
    return true;
  }();
  return ok;
}

}  // namespace eng
