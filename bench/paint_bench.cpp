// One frame of the eyeshadow tool painting: the finger held on the closed right eye, the four paint
// surfaces stamping every frame. BM_PaintFrame is the game logic alone (goal: at most 1 ms);
// BM_PaintFrameDrawn adds drawing the frame; compare it with BM_FrameMemcpy from the same run.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "data/config_mgr.h"
#include "kit/arg_tuple.h"
#include "platform/content/prefab.h"
#include "platform/host/scene_renderer.h"
#include "platform/input/input.h"
#include "platform/render/renderer.h"
#include "platform/scene/world.h"
#include "platform/services/file_system.h"
#include "platform/ui/ui_system.h"
#include "platform/world2d/camera.h"
#include "play/level_run.h"
#include "stage/canvas_controller.h"
#include "stage/character_scene.h"
#include "stage/stage_prefab_types.h"

namespace {

using namespace parlor;

// The game's stage with the eyeshadow tool ready and the finger down on the right eye.
struct PaintingStage {
  eng::World world;
  eng::Vec2 finger;

  PaintingStage() {
    eng::FileSystem::SetAssetsDir(std::string(PARLOR_SOURCE_DIR) + "/assets");
    world.MakeCurrent();
    eng::Input::Reset();
    StagePrefabTypes::RegisterAll();
    std::string error;
    ConfigMgr::Ins().levelConfigDatas[2] = *LoadPackedLevel(2, error);
    eng::Prefab::Instantiate("Stage/GameStage");
    CanvasController* stage = CanvasController::Ins.Get();
    LevelRun::Main().SetLevelOverride(2);
    auto desc = CharacterDescModel::LoadPacked();
    stage->globalLayer.Bind(std::move(desc.value), stage->curCharacterT);
    stage->globalLayer.InitTargetLayers();
    stage->globalLayer.InitLayerShowState(*stage->CurLevelRecord());
    stage->SetLevelBaseRest(CanvasController::kHomeScale, {0, 0, 0}, true);
    LevelRun::Main().CommitMix({eng::Color{0.9f, 0.5f, 0.6f, 1}, eng::Color{0.5f, 0.3f, 0.4f, 1}, 100});
    stage->CreatePaintingTool();
    for (int i = 0; i < 130; ++i) world.Tick(1 / 60.f);
    const eng::Vec3 eye = stage->globalLayer.biyanyingDiSeRight->gameObject()->Position();
    finger = eng::Camera::Main()->WorldToScreenPoint({eye.x, eye.y - 1.1f, 0});
    eng::Input::QueuePointer(finger, true);
    world.Tick(1 / 60.f);
  }
  ~PaintingStage() {
    world.Clear();
    ConfigMgr::Ins().levelConfigDatas.clear();
    eng::FileSystem::ResetDirs();
  }
  // A held finger sweeping to and fro across the eye.
  void Frame(int i) {
    eng::Input::QueuePointer({finger.x - 200 + (i % 40) * 10.f, finger.y + (i % 7) * 8.f}, true);
    world.Tick(1 / 60.f);
  }
};

void BM_PaintFrame(benchmark::State& state) {
  PaintingStage stage;
  const eng::SpriteRenderer* eye = CanvasController::Ins->globalLayer.biyanyingDiSeRight.Get();
  const uint64_t before = eye->GetMaterial()->GetTexture("_MaskTex")->Version();
  stage.Frame(0);
  if (eye->GetMaterial()->GetTexture("_MaskTex")->Version() == before) state.SkipWithError("the surfaces do not stamp");
  int i = 0;
  for (auto _ : state) stage.Frame(i++);
}
BENCHMARK(BM_PaintFrame)->Unit(benchmark::kMicrosecond);

void BM_PaintFrameDrawn(benchmark::State& state) {
  PaintingStage stage;
  eng::UiSystem ui(stage.world);
  auto renderer = eng::Renderer::CreateHeadless(eng::Camera::kCanvasWidth, eng::Camera::kCanvasHeight);
  int i = 0;
  for (auto _ : state) {
    stage.Frame(i++);
    eng::SceneRenderer::Render(stage.world, *renderer, &ui);
  }
}
BENCHMARK(BM_PaintFrameDrawn)->Unit(benchmark::kMillisecond);

}  // namespace
