// The yardstick for the game's window figures: a bare SDL2 program that opens the same window with the
// same renderer, fills one full 1440 x 2560 frame a frame, uploads all of it and presents it, paced like
// the game. It writes the same figures as the game's --frame-stats.
//
//   bare_sdl_frames FRAMES STATS_FILE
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

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: bare_sdl_frames FRAMES STATS_FILE\n");
    return 2;
  }
  const int frames = std::atoi(argv[1]);
  eng::FrameStats stats;
  std::string error;
  if (frames <= 0 || !stats.Open(argv[2], error)) {
    std::fprintf(stderr, "bare_sdl_frames: %s\n", frames <= 0 ? "FRAMES must be a positive number" : error.c_str());
    return 2;
  }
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
  SDL_Renderer* renderer =
      window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
  SDL_Texture* texture =
      renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, kWidth, kHeight)
               : nullptr;
  if (!texture) {
    std::fprintf(stderr, "bare_sdl_frames: %s\n", SDL_GetError());
    return 1;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  const size_t pitch = kWidth * 4;
  auto* pixels = static_cast<uint8_t*>(SDL_SIMDAlloc(pitch * kHeight));
  const auto min_frame = std::chrono::duration<double>(1.0 / 60);
  Clock::time_point last{};
  bool quit = false;
  for (int frame = 0; frame < frames && !quit; ++frame) {
    const Clock::time_point polled = Clock::now();
    SDL_Event event;
    while (SDL_PollEvent(&event))
      if (event.type == SDL_QUIT) quit = true;
    const Clock::time_point paced = Clock::now();
    if (frame > 0 && paced - last < min_frame) std::this_thread::sleep_for(min_frame - (paced - last));
    const Clock::time_point start = Clock::now();
    // A new picture every frame: a grey that steps on.
    std::memset(pixels, frame * 7 & 0xFF, pitch * kHeight);
    SDL_UpdateTexture(texture, nullptr, pixels, static_cast<int>(pitch));
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer, &outW, &outH);
    const int box_h = std::min(outH, outW * kHeight / kWidth), box_w = box_h * kWidth / kHeight;
    SDL_Rect box{(outW - box_w) / 2, (outH - box_h) / 2, box_w, box_h};
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, &box);
    SDL_RenderPresent(renderer);
    const Clock::time_point end = Clock::now();
    eng::FrameStats::Frame figures;
    figures.interval_ms = frame == 0 ? 0 : Ms(start - last).count();
    figures.work_ms = Ms(paced - polled).count() + Ms(end - start).count();
    figures.draw_ms = Ms(end - start).count();
    figures.pixels = kWidth * kHeight;
    stats.Add(figures);
    last = start;
  }
  stats.Finish();
  SDL_SIMDFree(pixels);
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
