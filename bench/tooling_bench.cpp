// The state hash of the shipped park on level 3 mid-game (five minutes of the autopilot's
// play), beside one frame of the same park; and a minute's run of that park with and without
// hashing (every second, every frame), beside the bare run. The readable dump it once hashed is
// timed too (dump_ms).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "fairground.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60.0f;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Median(std::vector<double> v) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

void BM_StateHashLevelThree(benchmark::State& state) {
  auto store = fg::PreferenceStore::OpenInMemory();
  fg::PreferenceStore* previous = fg::PreferenceStore::SetCurrent(store.get());
  fg::RandomHelper::SetSeed(1);
  {
    fg::Runtime runtime;
    fg::Resources::InstallSceneLoader(runtime);
    if (!runtime.LoadSceneNow("SLGLoad")) {
      state.SkipWithError("the park scene did not load");
      fg::PreferenceStore::SetCurrent(previous);
      return;
    }
    fg::LevelInfoConfig::instance->info.LevelNum = 3;
    fg::Autopilot pilot(runtime);
    for (int i = 0; i < 300 * 60; ++i) {
      pilot.BeforeFrame();
      runtime.Step(kFrame);
    }
    std::vector<double> hash_ms, frame_ms;
    uint64_t sink = 0;
    for (auto _ : state) {
      const auto t0 = Clock::now();
      sink ^= fg::StateHash(runtime);
      const auto t1 = Clock::now();
      pilot.BeforeFrame();
      runtime.Step(kFrame);
      const auto t2 = Clock::now();
      state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
      hash_ms.push_back(Ms(t1 - t0));
      frame_ms.push_back(Ms(t2 - t1));
    }
    benchmark::DoNotOptimize(sink);
    const auto d0 = Clock::now();
    const std::string dump = fg::Dump(runtime.RootObjects());
    state.counters["dump_ms"] = Ms(Clock::now() - d0);
    benchmark::DoNotOptimize(dump.data());
    const double hash = Median(hash_ms), frame = Median(frame_ms);
    state.counters["objects"] = static_cast<double>(runtime.objectCount());
    state.counters["hash_ms_median"] = hash;
    state.counters["bare_ms"] = frame;  // the frame it is taken after
    state.counters["ratio"] = frame > 0.0 ? hash / frame : 0.0;
  }
  fg::EventDispacher::GetInstance().Clear();
  fg::PreferenceStore::SetCurrent(previous);
}
BENCHMARK(BM_StateHashLevelThree)->Iterations(300)->UseManualTime()->Unit(benchmark::kMillisecond);

// A run as `simulate --level 3 --autopilot` plays it: a minute of game on the shipped park,
// hashed every `every` frames (60: `--every 1`; 1: every frame), beside the same run unhashed
// (bare_ms), the two alternating in each iteration. Each run is a fresh park with the same
// seed; only its frames are timed.
double TimedRun(int64_t every, uint64_t* sink, benchmark::State& state) {
  constexpr int kFrames = 60 * 60;
  auto store = fg::PreferenceStore::OpenInMemory();
  fg::PreferenceStore* previous = fg::PreferenceStore::SetCurrent(store.get());
  fg::RandomHelper::SetSeed(3);
  double ms = 0.0;
  {
    fg::Runtime runtime;
    fg::Resources::InstallSceneLoader(runtime);
    if (!runtime.LoadSceneNow("SLGLoad")) {
      state.SkipWithError("the park scene did not load");
    } else {
      fg::LevelInfoConfig::instance->info.LevelNum = 3;
      fg::Autopilot pilot(runtime);
      const auto t0 = Clock::now();
      for (int i = 1; i <= kFrames; ++i) {
        pilot.BeforeFrame();
        runtime.Step(kFrame);
        if (every > 0 && i % every == 0) *sink ^= fg::StateHash(runtime);
      }
      ms = Ms(Clock::now() - t0);
    }
  }
  fg::EventDispacher::GetInstance().Clear();
  fg::PreferenceStore::SetCurrent(previous);
  return ms;
}

void BM_RunHashedEvery(benchmark::State& state) {
  const int64_t every = state.range(0);
  uint64_t sink = 0;
  std::vector<double> hashed_ms, bare_ms;
  bool hashed_first = false;
  for (auto _ : state) {
    hashed_first = !hashed_first;
    if (!hashed_first) bare_ms.push_back(TimedRun(0, &sink, state));
    hashed_ms.push_back(TimedRun(every, &sink, state));
    if (hashed_first) bare_ms.push_back(TimedRun(0, &sink, state));
    state.SetIterationTime(hashed_ms.back() / 1e3);
  }
  benchmark::DoNotOptimize(sink);
  const double hashed = Median(hashed_ms), bare = Median(bare_ms);
  state.counters["run_ms_median"] = hashed;
  state.counters["bare_ms"] = bare;
  state.counters["ratio"] = bare > 0.0 ? hashed / bare : 0.0;
}
BENCHMARK(BM_RunHashedEvery)
    ->ArgName("every")
    ->Arg(60)
    ->Arg(1)
    ->Iterations(6)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
