#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include <memory>
#include <vector>
#include "platform/base/worker_pool.h"
#include "platform/host/scene_renderer.h"
#include "platform/render/blend_kernels.h"
#include "platform/render/frame_blend.h"
#include "platform/render/graphics.h"
#include "platform/render/layer_composite.h"
#include "platform/render/renderer.h"
#include "platform/render/scaled_copy_cache.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_system.h"
#include "platform/world2d/camera.h"
#include "platform/world2d/sprite_renderer.h"

using namespace eng;

namespace {

// A round brush with a soft edge, like the painting tools use.
Image SoftBrush(int size) {
  Image brush(size, size);
  float r = size / 2.f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float d = std::hypot(x + 0.5f - r, y + 0.5f - r) / r;
      brush.Set(x, y, {255, 255, 255, Rgba8::ToByte(std::clamp(1.5f - 1.5f * d, 0.f, 1.f))});
    }
  return brush;
}

}  // namespace

// One 48x48 stamp (a 64x64 brush at three quarters) into a 256x256 mask.
static void BM_MaskStamp(benchmark::State& state) {
  auto mask = Texture::Create(256, 256);
  Texture brush(SoftBrush(64));
  Material pen(ShaderKind::Brush);
  pen.SetFloat("_Alpha", 0.3f);
  Graphics::SetActive(mask);
  Graphics::PushMatrix();
  Graphics::LoadPixelMatrix(0, 256, 256, 0);
  float x = 0;
  for (auto _ : state) {
    Graphics::DrawTexture({40 + x, 100, 48, 48}, brush, pen);
    x = x > 100 ? 0 : x + 1;
  }
  Graphics::PopMatrix();
  Graphics::SetActive(nullptr);
  benchmark::DoNotOptimize(mask->Pixels().At(100, 120));
}
BENCHMARK(BM_MaskStamp);

// The painted share of a 256x256 mask: every fifth pixel, read where the mask lives (no copy).
static void BM_PaintedShare(benchmark::State& state) {
  auto mask = Texture::Create(256, 256);
  mask->MutablePixels().Fill({0, 0, 256, 100}, {255, 255, 255, 200});
  float share = 0;
  for (auto _ : state) {
    share = BlendKernels::ShareAbove(mask->Pixels().View().Sub({0, 0, 256, 256}), 5, 10);
    benchmark::DoNotOptimize(share);
  }
  state.counters["share"] = share;
}
BENCHMARK(BM_PaintedShare);

// The same after copying the region into a reused picture first, as a GPU read-back would.
static void BM_PaintedShareWithReadBack(benchmark::State& state) {
  auto mask = Texture::Create(256, 256);
  mask->MutablePixels().Fill({0, 0, 256, 100}, {255, 255, 255, 200});
  Image readBack(256, 256);
  Graphics::SetActive(mask);
  for (auto _ : state) {
    Graphics::ReadPixels({0, 0, 256, 256}, readBack, 0, 0);
    benchmark::DoNotOptimize(BlendKernels::ShareAbove(readBack.View(), 5, 10));
  }
  Graphics::SetActive(nullptr);
}
BENCHMARK(BM_PaintedShareWithReadBack);

// After one stamp: recomposite the changed rectangle of a 1024x1024 masked layer and draw the frame
// again, which redraws (and would upload) only where the stamp fell.
static void BM_MaskedLayerUpdate(benchmark::State& state) {
  auto renderer = Renderer::CreateHeadless(1440, 2560);
  Image art(1024, 1024, {200, 120, 140, 255});
  auto layer = std::make_shared<Texture>(std::move(art), "layer");
  auto mask = Texture::Create(256, 256);
  Material reveal(ShaderKind::MaskReveal);
  reveal.SetTexture("_MaskTex", mask);
  LayerComposite composite;
  renderer->Clear(Color::Black());
  renderer->Draw(composite.Refresh(layer, reveal), {0, 0, 1024, 1024}, {0, 0, 1024, 1024}, Color::White());
  benchmark::DoNotOptimize(renderer->Canvas().Data());
  int x = 0;
  long pixels = 0;
  for (auto _ : state) {
    // The stamp itself is BM_MaskStamp; here only its 48x48 footprint is marked.
    mask->MarkChanged({60 + x, 100, 48, 48});
    renderer->Clear(Color::Black());
    renderer->Draw(composite.Refresh(layer, reveal), {0, 0, 1024, 1024}, {0, 0, 1024, 1024}, Color::White());
    benchmark::DoNotOptimize(renderer->Canvas().Data());
    pixels += renderer->LastFrame().pixels;
    x = x > 100 ? 0 : x + 1;
  }
  state.counters["pixels_redrawn"] =
      benchmark::Counter(static_cast<double>(pixels), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MaskedLayerUpdate);

// One 128x128 pen stamp on the 1024x1024 mixing board.
static void BM_BoardStamp(benchmark::State& state) {
  auto board = Texture::Create(1024, 1024);
  Texture brush(SoftBrush(256));
  Material pen(ShaderKind::Pen);
  pen.SetColor("_Color", {0.8f, 0.3f, 0.4f, 1});
  pen.SetFloat("_Alpha", 0.5f);
  Graphics::SetActive(board);
  Graphics::Clear(Color::White());
  Graphics::PushMatrix();
  Graphics::LoadPixelMatrix(0, 1024, 1024, 0);
  float x = 0;
  for (auto _ : state) {
    Graphics::DrawTexture({300 + x, 400, 128, 128}, brush, pen);
    x = x > 300 ? 0 : x + 1;
  }
  Graphics::PopMatrix();
  Graphics::SetActive(nullptr);
  benchmark::DoNotOptimize(board->Pixels().At(400, 450));
}
BENCHMARK(BM_BoardStamp);

// One frame at 1440x2560 drawn on the CPU in full (the worst case: nothing is kept from the last
// frame): 150 sprites (40 of them 512x512 with alpha and a tint) and 60 screen controls, updated and
// drawn. The argument is the number of threads (0: the shared pool, every usable core up to 8).
// Compare with BM_FrameMemcpy from the same run.
static void BM_SceneFrame(benchmark::State& state) {
  World world;
  world.MakeCurrent();
  UiSystem ui(world);
  auto renderer = Renderer::CreateHeadless(Camera::kCanvasWidth, Camera::kCanvasHeight);
  renderer->SetAlwaysRedrawAll(true);
  std::unique_ptr<WorkerPool> own;
  if (state.range(0) > 0) renderer->UsePool(*(own = std::make_unique<WorkerPool>(state.range(0))));
  state.counters["threads"] = own ? own->Threads() : WorkerPool::Shared().Threads();
  GameObject::Create("Main Camera")->AddComponent<Camera>();
  auto big = Sprite::FromTexture(std::make_shared<Texture>(SoftBrush(512)), "big");
  auto small = Sprite::FromTexture(std::make_shared<Texture>(Image(96, 96, {120, 200, 90, 255})), "small");
  for (int i = 0; i < 150; ++i) {
    auto* r = GameObject::Create("Sprite")->AddComponent<SpriteRenderer>();
    r->gameObject()->SetPosition({-4.5f + (i % 10), -8.f + (i / 10) * 1.1f, 0});
    bool large = i < 40;
    r->SetSprite(large ? big : small);
    if (large) r->SetColor({1, 0.6f, 0.7f, 0.9f});
  }
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  for (int i = 0; i < 60; ++i) {
    GameObject* o = GameObject::Create("Control", canvas);
    auto* rt = o->AddComponent<RectTransform>();
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetAnchoredPosition({80.f + (i % 6) * 220, 200.f + (i / 6) * 230});
    rt->SetSizeDelta({200, 200});
    auto* img = o->AddComponent<UiImage>();
    img->SetColor({0.9f, 0.8f, 1, 0.8f});
    if (i % 3 == 0) o->AddComponent<Button>();
  }
  for (auto _ : state) {
    world.Tick(1 / 60.f);
    SceneRenderer::Render(world, *renderer, &ui);
    benchmark::DoNotOptimize(renderer->Canvas().Data());
  }
}
BENCHMARK(BM_SceneFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A character layer the size of the canvas resized for the zoomed base (2.5 times, the part on screen kept),
// on one thread: what a zoom costs per layer and frame.
static void BM_ResizeLayer(benchmark::State& state) {
  Image art(Camera::kCanvasWidth, Camera::kCanvasHeight);
  for (int y = 0; y < art.Height(); ++y)
    for (int x = 0; x < art.Width(); ++x)
      art.Set(x, y,
              {static_cast<uint8_t>(x), static_cast<uint8_t>(y), 90, static_cast<uint8_t>(x + y < 900 ? 0 : 255)});
  auto layer = std::make_shared<Texture>(std::move(art));
  const IntRect onScreen{1080, 1920, Camera::kCanvasWidth, Camera::kCanvasHeight};
  for (auto _ : state) {
    ScaledCopyCache cache;
    const ScaledCopy& copy =
        cache.Get(layer, {0, 0, Camera::kCanvasWidth, Camera::kCanvasHeight}, Camera::kCanvasWidth * 5 / 2,
                  Camera::kCanvasHeight * 5 / 2, false, false, onScreen);
    benchmark::DoNotOptimize(copy.pixels.Data());
  }
  state.counters["Mpx/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * onScreen.w * onScreen.h / 1e6,
                                               benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ResizeLayer)->Unit(benchmark::kMillisecond);

// The painting tool's bristles: a 400x400 copy turned by 35 degrees drawn on the canvas, looking only at the
// columns near it in each row and blending them as a run (1), or by the plain loop over its whole box (0).
static void BM_TurnedCopy(benchmark::State& state) {
  ScaledCopy copy;
  copy.pixels = Image(400, 400, {200, 120, 160, 255});
  Image canvas(Camera::kCanvasWidth, Camera::kCanvasHeight, {10, 20, 30, 255});
  const bool scan = state.range(0) != 0;
  for (auto _ : state) {
    FrameBlend::CopyTurned(canvas.View(), copy, {500, 900, 400, 400}, {200, 200}, 35, {255, 255, 255, 255},
                           canvas.Bounds(), scan);
    benchmark::DoNotOptimize(canvas.Data());
  }
}
BENCHMARK(BM_TurnedCopy)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The yardstick: copying one 1440x2560 RGBA frame.
// One frame of the zoom that opens painting: eight layers the size of a character's (1260 x 1760, alpha
// at their edges) growing from 1 to 2.5 times about the canvas's centre over 60 frames, each frame at a new
// size, so the whole frame changes and the layers are drawn from their own pixels. The argument is the
// number of threads (0: the shared pool).
static void BM_ZoomFrame(benchmark::State& state) {
  constexpr int kW = 1260, kH = 1760, kSteps = 60;
  std::vector<TexturePtr> layers;
  for (int i = 0; i < 8; ++i) {
    Image art(kW, kH);
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        const float d = std::hypot((x - kW / 2.f) / (kW / 2.f), (y - kH / 2.f) / (kH / 2.f)) + i * 0.05f;
        art.Set(x, y,
                {static_cast<uint8_t>(x + i * 30), static_cast<uint8_t>(y), 90,
                 Rgba8::ToByte(std::clamp(4.f - 4.f * d, 0.f, 1.f))});
      }
    layers.push_back(std::make_shared<Texture>(std::move(art)));
  }
  auto renderer = Renderer::CreateHeadless(Camera::kCanvasWidth, Camera::kCanvasHeight);
  std::unique_ptr<WorkerPool> own;
  if (state.range(0) > 0) renderer->UsePool(*(own = std::make_unique<WorkerPool>(state.range(0))));
  state.counters["threads"] = own ? own->Threads() : WorkerPool::Shared().Threads();
  int step = 0;
  for (auto _ : state) {
    const float scale = 1.f + 1.5f * (step++ % kSteps) / (kSteps - 1);
    renderer->Clear({0.9f, 0.85f, 0.8f, 1});
    for (const TexturePtr& layer : layers) {
      const float w = kW * scale, h = kH * scale;
      renderer->Draw(layer, {0, 0, kW, kH},
                     {Camera::kCanvasWidth / 2.f - w / 2, Camera::kCanvasHeight / 2.f - h / 2, w, h}, Color::White());
    }
    benchmark::DoNotOptimize(renderer->Canvas().Data());
  }
}
BENCHMARK(BM_ZoomFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A frame of painting over the settled zoom: the same eight layers held at 2.5 times, a brush dab on a
// paint layer above them every frame. Only the dab's pixels are drawn again, from the kept picture of the
// settled layers. The argument is the number of threads (0: the shared pool).
static void BM_PaintOverSettledZoom(benchmark::State& state) {
  constexpr int kW = 1260, kH = 1760;
  std::vector<TexturePtr> layers;
  for (int i = 0; i < 8; ++i) {
    Image art(kW, kH);
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        const float d = std::hypot((x - kW / 2.f) / (kW / 2.f), (y - kH / 2.f) / (kH / 2.f)) + i * 0.05f;
        art.Set(x, y,
                {static_cast<uint8_t>(x + i * 30), static_cast<uint8_t>(y), 90,
                 Rgba8::ToByte(std::clamp(4.f - 4.f * d, 0.f, 1.f))});
      }
    layers.push_back(std::make_shared<Texture>(std::move(art)));
  }
  auto paint = std::make_shared<Texture>(Image(300, 200));
  auto renderer = Renderer::CreateHeadless(Camera::kCanvasWidth, Camera::kCanvasHeight);
  std::unique_ptr<WorkerPool> own;
  if (state.range(0) > 0) renderer->UsePool(*(own = std::make_unique<WorkerPool>(state.range(0))));
  state.counters["threads"] = own ? own->Threads() : WorkerPool::Shared().Threads();
  int dab = 0;
  for (auto _ : state) {
    const IntRect at{(dab * 13) % 280, (dab * 7) % 180, 20, 20};
    paint->MutablePixels().Fill(at, {200, 60, 120, 255});
    paint->MarkChanged(at);
    ++dab;
    renderer->Clear({0.9f, 0.85f, 0.8f, 1});
    const float w = kW * 2.5f, h = kH * 2.5f;
    for (const TexturePtr& layer : layers)
      renderer->Draw(layer, {0, 0, kW, kH},
                     {Camera::kCanvasWidth / 2.f - w / 2, Camera::kCanvasHeight / 2.f - h / 2, w, h}, Color::White());
    renderer->Draw(paint, {0, 0, 300, 200}, {420, 1000, 750, 500}, Color::White());
    benchmark::DoNotOptimize(renderer->Canvas().Data());
  }
  state.counters["resampled_px"] = static_cast<double>(renderer->LastFrame().resampled);
}
BENCHMARK(BM_PaintOverSettledZoom)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

static void BM_FrameMemcpy(benchmark::State& state) {
  Image a(Camera::kCanvasWidth, Camera::kCanvasHeight, {1, 2, 3, 4}), b(Camera::kCanvasWidth, Camera::kCanvasHeight);
  for (auto _ : state) {
    std::memcpy(b.Data(), a.Data(), static_cast<size_t>(a.Pitch()) * a.Height());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FrameMemcpy)->Unit(benchmark::kMillisecond);
