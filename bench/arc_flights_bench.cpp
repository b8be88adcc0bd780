// Arc flights: 200 money pieces always in the air (a new one for each that lands), one physics
// step per iteration; beside it the same runtime step with nothing flying.
#include <benchmark/benchmark.h>

#include <cmath>

#include "fairground.h"

namespace {

using namespace fg;

// A money piece thrown from a point on a ring towards the middle, where a pile stands.
void Throw(GameObject* target, int i) {
  GameObject* piece = GameObject::Create("money");
  const float a = 0.0314f * static_cast<float>(i);
  piece->transform()->set_position({60.0f * std::cos(a), 2.0f, 60.0f * std::sin(a)});
  auto* fly = piece->AddComponent<GoldFlyToMoneyStack>();
  fly->targetModel = target;
  fly->goldPos = target;
}

void BM_ArcFlightsStep(benchmark::State& state) {
  Runtime runtime;
  const int count = static_cast<int>(state.range(0));
  GameObject* target = GameObject::Create("pile");
  int thrown = 0;
  // Thrown a few at a time, so they land at different steps; then topped up to `count`.
  while (thrown < count) {
    for (int i = 0; i < 10 && thrown < count; ++i) Throw(target, thrown++);
    runtime.Step(0.02f);
  }
  while (runtime.objectCount() < static_cast<size_t>(count) + 1) Throw(target, thrown++);
  int64_t landed = 0;
  for (auto _ : state) {
    const size_t before = runtime.objectCount();
    runtime.Step(0.02f);
    // Keep `count` in the air: replace the ones that landed.
    for (size_t n = runtime.objectCount(); n < before; ++n, ++landed) Throw(target, thrown++);
  }
  state.counters["landed/step"] =
      benchmark::Counter(static_cast<double>(landed) / static_cast<double>(state.iterations()));
  state.counters["objects"] = static_cast<double>(runtime.objectCount());
}
BENCHMARK(BM_ArcFlightsStep)->Arg(200)->Unit(benchmark::kMicrosecond);

// The bare step of the same runtime with one object and nothing flying.
void BM_EmptyStep(benchmark::State& state) {
  Runtime runtime;
  GameObject::Create("pile");
  for (auto _ : state) runtime.Step(0.02f);
}
BENCHMARK(BM_EmptyStep)->Unit(benchmark::kMicrosecond);

}  // namespace
