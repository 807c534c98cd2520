#include <benchmark/benchmark.h>

#include <string>

#include "mixing/toning_script.h"
#include "platform/content/resources.h"
#include "platform/input/input.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/services/file_system.h"
#include "tests/mixing/board_test_access.h"

namespace {

// One paint tick of the mixing board with the finger dragging across the palette: the finger's point
// in the square, the brush eased after a drop, and the 128 x 128 stamp of the board's brush into its
// 1024 x 1024 target. No frame is drawn. Goal: at most 100 us.
void BM_BoardPaintTick(benchmark::State& state) {
  eng::FileSystem::SetAssetsDir(std::string(PARLOR_SOURCE_DIR) + "/assets");
  eng::World world;
  world.MakeCurrent();
  auto* board = eng::GameObject::Create("Board")->AddComponent<parlor::ToningScript>();
  parlor::BoardTestAccess inside(*board);
  // The square under the board's window as the mixing screen lays it: 8 world units a side.
  eng::GameObject* square = eng::GameObject::Create("MixSquare");
  square->SetLocalScale({8, 8, 1});
  square->SetPosition({0.7f * 8 - 4, 0.3f * 8 - 4 - 4, 0});
  inside.Painter().brushTex = eng::Resources::LoadTexture("Brush/brush_board");
  inside.Painter().Bind(square);
  inside.Painter().InitPaint();
  inside.Drops() = {0};
  inside.BrushColor() = eng::Color::White();
  inside.TargetColor() = {0.94f, 0.5f, 0.38f, 1};
  eng::Input::Reset();
  float x = 0;
  for (auto _ : state) {
    eng::Input::QueuePointer({300 + x, 300 + x * 0.5f}, true);
    eng::Input::BeginFrame();
    inside.Ticks() += 1;
    board->UpdatePaint();
    x = x > 800 ? 0 : x + 7;
  }
  benchmark::DoNotOptimize(inside.Painter().targetRenderTexture->Pixels().At(400, 450));
  inside.Painter().Release();
  eng::Input::Reset();
}
BENCHMARK(BM_BoardPaintTick)->Unit(benchmark::kMicrosecond);

}  // namespace
