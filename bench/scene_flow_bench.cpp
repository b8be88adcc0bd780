// Loading a scene: the park scene from its file in the background (a slice per frame, then
// the activation) beside loading it at once; and building the runner mode's level.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "fairground.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The park scene from its file, at once: read, parse, make every object.
void BM_LoadSceneNow(benchmark::State& state) {
  fg::Log::SetMinLevel(fg::LogLevel::Error);
  for (auto _ : state) {
    fg::Resources::ClearCache();
    fg::Runtime runtime;
    fg::Resources::InstallSceneLoader(runtime);
    if (!runtime.LoadSceneNow("SLGLoad")) std::abort();
  }
}
BENCHMARK(BM_LoadSceneNow)->Unit(benchmark::kMicrosecond);

// The same in the background: frames until the park scene is active, each an empty frame of
// the scene before plus its slice of the load.
void BM_LoadSceneAsync(benchmark::State& state) {
  fg::Log::SetMinLevel(fg::LogLevel::Error);
  int64_t frames = 0;
  for (auto _ : state) {
    fg::Resources::ClearCache();
    fg::Runtime runtime;
    fg::Resources::InstallSceneLoader(runtime);
    auto op = runtime.StartSceneLoad("SLGLoad");
    while (!op->isDone()) {
      runtime.Step(kFrame);
      ++frames;
    }
    if (!op->error().empty()) std::abort();
  }
  state.counters["frames_per_load"] =
      benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LoadSceneAsync)->Unit(benchmark::kMicrosecond);

// Composing and building a runner level of `range(0)` middle slots from the shipped groups.
void BM_BuildRunnerLevel(benchmark::State& state) {
  fg::Log::SetMinLevel(fg::LogLevel::Error);
  fg::RandomHelper::SetSeed(1);
  size_t groups = 0;
  for (auto _ : state) {
    fg::Runtime runtime;
    fg::GameObject* root = fg::GameObject::Create("RunnerLevel");
    auto* path = root->AddComponent<fg::LevelGroupPath>();
    path->start = "1,2";
    path->MidRandTime = static_cast<int32_t>(state.range(0));
    path->mid1 = "1,2,3";
    path->mid2 = path->mid3 = "1,2";
    path->bufferBlock = "1";
    path->end = "1,2";
    runtime.Step(kFrame);
    groups += fg::LevelGroupCreator::instance->createRootList.size();
  }
  state.counters["groups_per_s"] =
      benchmark::Counter(static_cast<double>(groups), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BuildRunnerLevel)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
