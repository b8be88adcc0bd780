// The sweep's unit of work: one report run, the autopilot playing a level of a fresh park to its
// end while the run is read as `report` reads it (the level bounds and the money flow every frame, a
// park sample, the milestones and the money flow's tick ten times a game second), as game
// seconds per wall second on one core. Beside it, in the same iterations, the bare game frame:
// the same park for as many frames, the run's finger replayed (so the park plays out the same)
// with no autopilot thinking and nothing read (bare_ms): the ratio is what playing and reading
// cost on top of the game itself.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "fairground.h"
#include "fairground/park.h"

namespace {

using Clock = std::chrono::steady_clock;
// No level takes longer; a run that gets here is reported as not ended.
constexpr int64_t kMaxFrames = 3600 * 60;
// A report run's reading cadence: every sixth frame.
constexpr int64_t kWatchEvery = 6;

std::unique_ptr<fg::Park> FreshPark(int32_t level, bool autopilot) {
  auto opened = fg::Park::OpenInMemory({});
  if (!opened) {
    std::fprintf(stderr, "sweep_bench: %s\n", opened.error().ToString().c_str());
    return nullptr;
  }
  std::unique_ptr<fg::Park> park = std::move(*opened);
  fg::ParkSetup setup;
  setup.level = level;
  setup.seed = 1;
  setup.buildThreads = 1;
  if (const auto loaded = park->Load(setup); !loaded) {
    std::fprintf(stderr, "sweep_bench: %s\n", loaded.error().ToString().c_str());
    return nullptr;
  }
  park->set_autopilot(autopilot);
  return park;
}

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

void BM_SweepRun(benchmark::State& state) {
  const auto level = static_cast<int32_t>(state.range(0));
  double game = 0.0, swept = 0.0, bare = 0.0;
  bool ended = true;
  for (auto _ : state) {
    int64_t frames = 0;
    fg::PointerRecorder recorder;
    std::vector<fg::InputRecording::Input> inputs;
    {
      auto park = FreshPark(level, true);
      if (!park) return state.SkipWithError("the park did not load");
      fg::Runtime& runtime = park->runtime();
      const auto start = Clock::now();
      fg::PlayTally tally(runtime, fg::PlayTally::Reading::kLevelBounds);
      fg::MoneyFlowWatch flow;
      fg::ParkEventWatch watch;
      for (; frames < kMaxFrames && tally.endedLevels() == 0; ++frames) {
        park->Step([&] { recorder.Capture(frames, &inputs); });
        tally.Observe();
        const double time = static_cast<double>(frames + 1) / 60.0;
        flow.Frame(time);
        if ((frames + 1) % kWatchEvery != 0) continue;
        flow.Tick(runtime, time, static_cast<double>(kWatchEvery) / 60.0);
        benchmark::DoNotOptimize(watch.Next(fg::SamplePark(runtime, time)));
      }
      const double wall = Seconds(Clock::now() - start);
      ended = ended && tally.endedLevels() == 1;
      game += static_cast<double>(frames) / 60.0;
      swept += wall;
      state.SetIterationTime(wall);
    }
    {
      auto park = FreshPark(level, false);
      if (!park) return state.SkipWithError("the park did not load");
      size_t next = 0;
      const auto start = Clock::now();
      for (int64_t i = 0; i < frames; ++i) park->Step([&] { fg::ApplyInputs(inputs, i, &next); });
      bare += Seconds(Clock::now() - start);
    }
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["game_s"] = game / n;
  state.counters["x_real_time"] = game / swept;
  state.counters["bare_x_real_time"] = game / bare;
  state.counters["bare_ms"] = 1e3 * bare / n;
  if (!ended) state.SkipWithError("the level did not end");
}
BENCHMARK(BM_SweepRun)->DenseRange(1, 3)->ArgName("level")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
