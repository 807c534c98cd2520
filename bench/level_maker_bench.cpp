#include <benchmark/benchmark.h>

#include <string>

#include "data/level_maker.h"

namespace {

// What the loading screen waits for on a made level: its record, its colour table and its chat
// (goal: 5 ms at most). Levels far along the road retry their colours more often, so both ends are timed.
void BM_MakeLevel(benchmark::State& state) {
  int index = static_cast<int>(state.range(0));
  for (auto _ : state) {
    const parlor::LevelConfigData level = parlor::LevelMaker::Make(index);
    std::string table = parlor::LevelMaker::ColorTableText(level);
    parlor::TaskData chat = parlor::LevelMaker::Chat(index);
    benchmark::DoNotOptimize(table);
    benchmark::DoNotOptimize(chat);
    // A different level each time, so no one lucky level is measured.
    if (++index > parlor::LevelMaker::kLastLevel) index = static_cast<int>(state.range(0));
  }
}
BENCHMARK(BM_MakeLevel)->Arg(14)->Arg(500)->Arg(900000)->Unit(benchmark::kMicrosecond);

}  // namespace
