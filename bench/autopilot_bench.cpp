// The autopilot playing level 1 of a fresh park to its end, as game seconds per wall second on
// one core, beside the same park left alone for as long (nobody touches the screen): the
// difference is what playing costs (its choices, routes, and the park's answers to them).
#include <benchmark/benchmark.h>

#include <memory>

#include "fairground.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// No level takes longer; a run that gets here is reported as not ended.
constexpr int64_t kMaxFrames = 3600 * 60;

struct FreshPark {
  FreshPark() : store(fg::PreferenceStore::OpenInMemory()) {
    previous = fg::PreferenceStore::SetCurrent(store.get());
    fg::RandomHelper::SetSeed(1);
    runtime = std::make_unique<fg::Runtime>();
    fg::Resources::InstallSceneLoader(*runtime);
    runtime->LoadSceneNow("SLGLoad");
  }
  ~FreshPark() {
    runtime.reset();
    fg::EventDispacher::GetInstance().Clear();
    fg::PreferenceStore::SetCurrent(previous);
  }
  std::unique_ptr<fg::PreferenceStore> store;
  fg::PreferenceStore* previous = nullptr;
  std::unique_ptr<fg::Runtime> runtime;
};

// Game seconds the autopilot needs for level 1 under seed 1 (measured once, then shared).
double LevelOneSeconds() {
  static const double seconds = [] {
    FreshPark park;
    fg::Autopilot pilot(*park.runtime);
    fg::PlayTally tally(*park.runtime);
    for (int64_t i = 0; i < kMaxFrames && tally.endedLevels() == 0; ++i) {
      pilot.BeforeFrame();
      park.runtime->Step(kFrame);
      tally.Observe();
    }
    return park.runtime->time();
  }();
  return seconds;
}

void BM_AutopilotLevelOne(benchmark::State& state) {
  double game = 0.0;
  bool ended = true;
  for (auto _ : state) {
    state.PauseTiming();
    auto park = std::make_unique<FreshPark>();
    state.ResumeTiming();
    fg::Autopilot pilot(*park->runtime);
    fg::PlayTally tally(*park->runtime);
    int64_t i = 0;
    for (; i < kMaxFrames && tally.endedLevels() == 0; ++i) {
      pilot.BeforeFrame();
      park->runtime->Step(kFrame);
      tally.Observe();
    }
    ended = ended && tally.endedLevels() == 1;
    game += park->runtime->time();
    state.PauseTiming();
    park.reset();
    state.ResumeTiming();
  }
  state.counters["game_s"] = benchmark::Counter(game, benchmark::Counter::kAvgIterations);
  state.counters["x_real_time"] = benchmark::Counter(game, benchmark::Counter::kIsRate);
  if (!ended) state.SkipWithError("level 1 did not end");
}
BENCHMARK(BM_AutopilotLevelOne)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The same park for as long, with nobody playing: visitors come, queue and wait.
void BM_IdleParkAsLong(benchmark::State& state) {
  const auto frames = static_cast<int64_t>(LevelOneSeconds() * 60.0 + 0.5);
  double game = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    auto park = std::make_unique<FreshPark>();
    state.ResumeTiming();
    for (int64_t i = 0; i < frames; ++i) park->runtime->Step(kFrame);
    game += park->runtime->time();
    state.PauseTiming();
    park.reset();
    state.ResumeTiming();
  }
  state.counters["game_s"] = benchmark::Counter(game, benchmark::Counter::kAvgIterations);
  state.counters["x_real_time"] = benchmark::Counter(game, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_IdleParkAsLong)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
