#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "platform/base/worker_pool.h"
#include "platform/render/pixel_swizzle.h"
#include "platform/render/renderer.h"
#include "platform/render/surface_window_presenter.h"
#include "platform/world2d/camera.h"

using namespace eng;

// A whole frame shown again through a window's surface (SDL's dummy display, so no server is waited for):
// the canvas shrunk to a 720 x 1280 letterbox straight into the surface and turned into its byte order, the
// main-thread cost of a frame where everything changed. The argument is the number of threads (0: the
// shared pool). Compare with BM_FrameMemcpy from the same run.
static void BM_PresentSurfaceFrame(benchmark::State& state) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return state.SkipWithError(SDL_GetError());
  SDL_Window* window = SDL_CreateWindow("bench", 0, 0, Camera::kCanvasWidth / 2, Camera::kCanvasHeight / 2, 0);
  auto renderer =
      Renderer::CreateForWindow(SurfaceWindowPresenter::Create(window), Camera::kCanvasWidth, Camera::kCanvasHeight);
  if (!renderer) return state.SkipWithError("no surface");
  std::unique_ptr<WorkerPool> own;
  if (state.range(0) > 0) renderer->UsePool(*(own = std::make_unique<WorkerPool>(state.range(0))));
  state.counters["threads"] = own ? own->Threads() : WorkerPool::Shared().Threads();
  Image art(64, 64);
  std::mt19937 rng(5);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) art.Set(x, y, {static_cast<uint8_t>(rng()), static_cast<uint8_t>(rng()), 90, 255});
  renderer->Clear({0, 0, 0, 1});
  renderer->Draw(std::make_shared<Texture>(std::move(art)), {0, 0, 64, 64},
                 {0, 0, Camera::kCanvasWidth, Camera::kCanvasHeight}, Color::White());
  renderer->Present();
  for (auto _ : state) {
    renderer->RequestPresent();
    renderer->Present();
  }
  renderer.reset();
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(BM_PresentSurfaceFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One 720-pixel row turned into a window's byte order: the vector loop (1) and the plain one (0).
static void BM_SwizzleRow(benchmark::State& state) {
  std::vector<Rgba8> row(720, {10, 20, 30, 255});
  std::vector<uint32_t> out(720);
  const PixelSwizzle::Order xrgb{16, 8, 0, 24};
  for (auto _ : state) {
    PixelSwizzle::Row(row.data(), 720, xrgb, out.data(), state.range(0) == 1);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_SwizzleRow)->Arg(0)->Arg(1);
