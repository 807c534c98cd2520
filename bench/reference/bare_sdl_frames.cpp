// The yardstick for the game's window figures: a bare SDL2 program that opens the same window with the
// same renderer, fills one full 1440 x 2560 frame a frame, uploads all of it and presents it, paced like
// the game. It writes the same figures as the game's --frame-stats. With --surface it loads no GL: the
// frame is made in the window's own pixel format, scaled into the letterbox of the window's surface by SDL
// (nearest) and the whole surface sent, the yardstick of the game's --present surface.
//
//   bare_sdl_frames [--surface] FRAMES STATS_FILE
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "platform/host/frame_stats.h"

namespace {

constexpr int kWidth = 1440, kHeight = 2560;
using Clock = std::chrono::steady_clock;
using Ms = std::chrono::duration<double, std::milli>;

// Where the frame goes in an output of this size: the largest 9:16 rectangle, centred.
SDL_Rect Letterbox(int outW, int outH) {
  const int box_h = std::min(outH, outW * kHeight / kWidth), box_w = box_h * kWidth / kHeight;
  return {(outW - box_w) / 2, (outH - box_h) / 2, box_w, box_h};
}

}  // namespace

int main(int argc, char** argv) {
  const bool surface = argc == 4 && std::strcmp(argv[1], "--surface") == 0;
  if (argc != 3 && !surface) {
    std::fprintf(stderr, "usage: bare_sdl_frames [--surface] FRAMES STATS_FILE\n");
    return 2;
  }
  const int frames = std::atoi(argv[argc - 2]);
  eng::FrameStats stats;
  std::string error;
  if (frames <= 0 || !stats.Open(argv[argc - 1], error)) {
    std::fprintf(stderr, "bare_sdl_frames: %s\n", frames <= 0 ? "FRAMES must be a positive number" : error.c_str());
    return 2;
  }
  // Else SDL makes a GL context to see whether GL is a software one before it backs the window's surface.
  if (surface) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "bare_sdl_frames: no display (%s)\n", SDL_GetError());
    return 1;
  }
  // The game's window: portrait, nine tenths of the usable height at most, no taller than half the canvas.
  SDL_Rect usable{0, 0, kWidth / 2, kHeight / 2};
  SDL_GetDisplayUsableBounds(0, &usable);
  const int h = std::min(kHeight / 2, usable.h * 9 / 10), w = h * kWidth / kHeight;
  SDL_Window* window = SDL_CreateWindow("bare SDL2 frames", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  SDL_Surface* frame = nullptr;
  if (surface) {
    SDL_Surface* shown = window ? SDL_GetWindowSurface(window) : nullptr;
    frame = shown ? SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, shown->format->format) : nullptr;
  } else {
    renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
    texture = renderer
                  ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, kWidth, kHeight)
                  : nullptr;
  }
  if (!texture && !frame) {
    std::fprintf(stderr, "bare_sdl_frames: %s\n", SDL_GetError());
    return 1;
  }
  if (texture) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  }
  const size_t pitch = kWidth * 4;
  auto* pixels = static_cast<uint8_t*>(surface ? frame->pixels : SDL_SIMDAlloc(pitch * kHeight));
  const auto min_frame = std::chrono::duration<double>(1.0 / 60);
  Clock::time_point last{};
  bool quit = false;
  for (int n = 0; n < frames && !quit; ++n) {
    const Clock::time_point polled = Clock::now();
    SDL_Event event;
    int pointerMoves = 0;
    while (SDL_PollEvent(&event)) {
      if (event.type == SDL_QUIT) quit = true;
      if (event.type == SDL_MOUSEMOTION) ++pointerMoves;
    }
    const Clock::time_point paced = Clock::now();
    if (n > 0 && paced - last < min_frame) std::this_thread::sleep_for(min_frame - (paced - last));
    const Clock::time_point start = Clock::now();
    // A new picture every frame: a grey that steps on.
    std::memset(pixels, n * 7 & 0xFF, pitch * kHeight);
    if (surface) {
      // Taken every frame: a resize makes a new one.
      SDL_Surface* shown = SDL_GetWindowSurface(window);
      SDL_Rect box = Letterbox(shown->w, shown->h);
      SDL_FillRect(shown, nullptr, SDL_MapRGB(shown->format, 0, 0, 0));
      SDL_BlitScaled(frame, nullptr, shown, &box);
      SDL_UpdateWindowSurface(window);
    } else {
      SDL_UpdateTexture(texture, nullptr, pixels, static_cast<int>(pitch));
      int outW = 0, outH = 0;
      SDL_GetRendererOutputSize(renderer, &outW, &outH);
      SDL_Rect box = Letterbox(outW, outH);
      SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
      SDL_RenderClear(renderer);
      SDL_RenderCopy(renderer, texture, nullptr, &box);
      SDL_RenderPresent(renderer);
    }
    const Clock::time_point end = Clock::now();
    eng::FrameStats::Frame figures;
    figures.interval_ms = n == 0 ? 0 : Ms(start - last).count();
    figures.work_ms = Ms(paced - polled).count() + Ms(end - start).count();
    figures.draw_ms = Ms(end - start).count();
    figures.pixels = kWidth * kHeight;
    figures.done_ms = Ms(end.time_since_epoch()).count();
    figures.pointer_moves = pointerMoves;
    stats.Add(figures);
    last = start;
  }
  stats.Finish();
  if (surface) SDL_FreeSurface(frame);
  else SDL_SIMDFree(pixels);
  if (texture) SDL_DestroyTexture(texture);
  if (renderer) SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
