// Per-frame cost of the small records most components poll, and of the shared random source.
#include <benchmark/benchmark.h>

#include <vector>

#include "framework/framework.h"

namespace {

// One frame's poll of many component timers, each restarted when it comes due.
void BM_CoolTimePoll(benchmark::State& state) {
  std::vector<fg::CoolTime> timers;
  // For 1000 timers the arguments run from 0.1 to 1.099, so they differ and the restarts do not
  // all fall in the same frame.
  for (int64_t i = 0; i < state.range(0); ++i) timers.emplace_back(0.1f + 0.001f * i);
  for (auto _ : state) {
    for (auto& t : timers) {
      t.Update(1.0f / 60.0f);
      if (t.IsColdDown()) t.mLeft = 0.0f;
    }
    // Makes the compiler treat the timers' memory as observed, so the updates cannot be dropped.
    benchmark::ClobberMemory();
  }
  // Counts one item per timer polled, so the rate compares across timer counts.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CoolTimePoll)->Arg(1000);

void BM_SpeedMovePosStep(benchmark::State& state) {
  fg::SpeedMovePos mover;
  mover.set_moveSpeed(0.35f);
  mover.speedPluse = 0.05f;
  for (auto _ : state) {
    // The restart sits inside the timed loop, so its cost is spread over the steps of a path about
    // 47 units long.
    if (mover.IsMoveEnd()) mover.RestartPos(fg::Vector3(0, 0, 0), fg::Vector3(40, 3, 25));
    mover.MoveToNextPos(1.0f);
    benchmark::DoNotOptimize(mover.posNow);
  }
}
BENCHMARK(BM_SpeedMovePosStep);

void BM_LerpMovePosStep(benchmark::State& state) {
  fg::LerpMovePos move;
  for (auto _ : state) {
    // Restarting at the end keeps every timed step a moving one.
    if (move.IsMoveEnd()) move.RestartPos(fg::Vector3(0, 0, 0), fg::Vector3(1, 2, 3));
    move.AddRate();
    benchmark::DoNotOptimize(move.GetNextPos());
  }
}
BENCHMARK(BM_LerpMovePosStep);

void BM_RandomRange(benchmark::State& state) {
  // A fixed seed gives each run the same sequence of draws.
  fg::RandomHelper::SetSeed(1);
  for (auto _ : state) benchmark::DoNotOptimize(fg::RandomHelper::Range(-1.0f, 1.0f));
}
BENCHMARK(BM_RandomRange);

void BM_RandIndexByNeedCount(benchmark::State& state) {
  // Seeded again, so the result does not depend on which benchmarks ran before.
  fg::RandomHelper::SetSeed(1);
  for (auto _ : state) benchmark::DoNotOptimize(fg::RandomHelper::RandIndexByNeedCount(20, 3));
}
BENCHMARK(BM_RandIndexByNeedCount);

}  // namespace
