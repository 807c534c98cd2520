// The reward layer with a full burst (goal: at most 1 ms of frame work on top of the frame without it).
#include <benchmark/benchmark.h>

#include <string>

#include "kit/reward_burst.h"
#include "platform/base/worker_pool.h"
#include "platform/host/scene_renderer.h"
#include "platform/render/renderer.h"
#include "platform/scene/world.h"
#include "platform/services/file_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"
#include "platform/world2d/camera.h"

using namespace eng;

namespace {

// A world holding only the reward layer over the canvas, drawn headless on the CPU in full every frame.
struct RewardScene {
  World world;
  std::unique_ptr<UiSystem> ui;
  std::unique_ptr<WorkerPool> pool;
  std::unique_ptr<Renderer> renderer;
  parlor::RewardBurst* layer = nullptr;

  explicit RewardScene(int threads = 0) {
    FileSystem::SetAssetsDir(std::string(PARLOR_SOURCE_DIR) + "/assets");
    world.MakeCurrent();
    ui = std::make_unique<UiSystem>(world);
    renderer = Renderer::CreateHeadless(Camera::kCanvasWidth, Camera::kCanvasHeight);
    renderer->SetAlwaysRedrawAll(true);
    if (threads > 0) renderer->UsePool(*(pool = std::make_unique<WorkerPool>(threads)));
    GameObject::Create("Main Camera")->AddComponent<Camera>();
    GameObject* object = GameObject::Create("RewardLayer");
    object->AddComponent<Canvas>();
    object->AddComponent<RectTransform>();
    layer = object->AddComponent<parlor::RewardBurst>();
    world.Tick(1 / 60.f);
  }
  // Keeps the layer full: a new three-star burst whenever the last has thinned out.
  void Refill(int pieces) {
    if (pieces > 0 && layer->Alive() < static_cast<size_t>(pieces) / 2) {
      layer->Clear();
      layer->Burst({720, 1500}, pieces, 400);
    }
  }
};

}  // namespace

// The layer's own work for one frame: moving every piece on and handing its draws to the renderer
// (the pieces' share of compositing is in BM_RewardFrame). The argument is the number of pieces.
static void BM_RewardBurstLogic(benchmark::State& state) {
  RewardScene scene;
  const int pieces = static_cast<int>(state.range(0));
  const Rect screen{0, 0, static_cast<float>(Camera::kCanvasWidth), static_cast<float>(Camera::kCanvasHeight)};
  for (auto _ : state) {
    scene.Refill(pieces);
    scene.layer->Advance(1 / 60.f);
    scene.renderer->Clear({0, 0, 0, 0});
    scene.layer->DrawUi(*scene.renderer, screen, 1, Color::White());
    benchmark::DoNotOptimize(scene.layer->Alive());
  }
  state.counters["pieces"] = static_cast<double>(pieces);
}
BENCHMARK(BM_RewardBurstLogic)->Arg(parlor::RewardBurst::kMostPieces)->Unit(benchmark::kMicrosecond);

// A whole frame at 1440x2560 on the CPU with the layer holding no pieces (0), the biggest celebration's
// (90, three stars) or as many as the layer holds: the difference is what a reward moment costs a frame.
// The second argument is the number of compositing threads (0: the shared pool).
static void BM_RewardFrame(benchmark::State& state) {
  RewardScene scene(static_cast<int>(state.range(1)));
  const int pieces = static_cast<int>(state.range(0));
  for (auto _ : state) {
    scene.Refill(pieces);
    scene.world.Tick(1 / 60.f);
    SceneRenderer::Render(scene.world, *scene.renderer, scene.ui.get());
    benchmark::DoNotOptimize(scene.renderer->Canvas().Data());
  }
  state.counters["pieces"] = static_cast<double>(pieces);
}
BENCHMARK(BM_RewardFrame)
    ->ArgsProduct({{0, 90, parlor::RewardBurst::kMostPieces}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
