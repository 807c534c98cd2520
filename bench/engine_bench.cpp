/*
 * Times World::Tick under a steady load. All objects, tweens and routines are created before the
 * loop, and the counts reported after it show whether the load was still there at the end.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "platform/scene/game_object.h"
#include "platform/scene/routine.h"
#include "platform/scene/tween_service.h"
#include "platform/scene/world.h"

namespace {

class Spinner : public eng::Component {
 protected:
  void Update() override { gameObject()->SetLocalRotation(gameObject()->LocalRotation() + 1.f); }
};

eng::Routine Waiter() {
  // At 60 ticks a second one wait lasts 60,000 ticks, and the loop then starts another, so the
  // routine never finishes.
  for (;;) co_await eng::WaitSeconds{1000.f};
}

// One engine frame with 1,000 updating objects, 1,000 running tweens and 1,000 waiting routines.
void BM_EngineFrame(benchmark::State& state) {
  eng::World world;
  world.MakeCurrent();
  for (int i = 0; i < 1000; ++i) {
    eng::GameObject* o = eng::GameObject::Create("o" + std::to_string(i));
    auto* spinner = o->AddComponent<Spinner>();
    // A million seconds is 60 million ticks, so the tween stays in progress throughout.
    world.Tweens().LocalMove(o, {100, 100, 0}, 1e6f).SetLoops(-1, eng::LoopType::Yoyo);
    spinner->StartRoutine(Waiter());
  }
  for (auto _ : state) world.Tick(1.f / 60.f);
  state.counters["objects"] = static_cast<double>(world.RootCount());
  state.counters["tweens"] = static_cast<double>(world.Tweens().ActiveCount());
  state.counters["routines"] = static_cast<double>(world.Routines().RunningCount());
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
