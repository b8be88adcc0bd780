// Cost of one frame against the number of live components.
#include <benchmark/benchmark.h>

#include "fairground.h"

namespace {

struct Ticker : fg::Component {
  float elapsed = 0.0f;
  void Update() override { elapsed += fg::Time::deltaTime(); }
  void FixedUpdate() override { elapsed += 0.0f; }
};

void BM_RuntimeStep(benchmark::State& state) {
  fg::Runtime runtime;
  const auto count = static_cast<int>(state.range(0));
  // Ten components an object, as a small park object might carry.
  for (int i = 0; i < count / 10; ++i) {
    fg::GameObject* go = fg::GameObject::Create("object");
    for (int c = 0; c < 10; ++c) go->AddComponent<Ticker>();
  }
  runtime.Step(1.0f / 60.0f);
  const int64_t fixed_before = runtime.fixedStepCount();
  for (auto _ : state) runtime.Step(1.0f / 60.0f);
  // Calls a frame: Update and LateUpdate for each component, plus 5/6 FixedUpdate.
  const double fixed_per_frame =
      static_cast<double>(runtime.fixedStepCount() - fixed_before) / state.iterations();
  const double calls = count * (2.0 + fixed_per_frame);
  state.counters["ns_per_component_call"] = benchmark::Counter(
      calls * state.iterations(), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["components"] = count;
}
BENCHMARK(BM_RuntimeStep)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A still park: objects whose components have no per-frame hook (props, colliders, markers).
struct Marker : fg::Component {
  int value = 0;
};

void BM_IdleObjects(benchmark::State& state) {
  fg::Runtime runtime;
  for (int i = 0; i < state.range(0); ++i) fg::GameObject::Create("prop")->AddComponent<Marker>();
  runtime.Step(1.0f / 60.0f);
  for (auto _ : state) runtime.Step(1.0f / 60.0f);
  state.counters["objects"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_IdleObjects)->Arg(20000)->Unit(benchmark::kMicrosecond);

// Pooled objects: woken, then put away before their first Start.
void BM_PooledBeforeStart(benchmark::State& state) {
  fg::Runtime runtime;
  for (int i = 0; i < state.range(0); ++i) {
    fg::GameObject* go = fg::GameObject::Create("pooled");
    go->AddComponent<Ticker>();
    go->SetActive(false);
  }
  runtime.Step(1.0f / 60.0f);
  for (auto _ : state) runtime.Step(1.0f / 60.0f);
  state.counters["objects"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_PooledBeforeStart)->Arg(40000)->Unit(benchmark::kMicrosecond);

// Moving a root over a wide subtree several times in a frame (a ride carrying its seats).
void BM_MoveWideSubtree(benchmark::State& state) {
  fg::Runtime runtime;
  fg::GameObject* root = fg::GameObject::Create("ride");
  for (int i = 0; i < state.range(0); ++i) fg::GameObject::Create("seat", root->transform());
  float x = 0.0f;
  for (auto _ : state) {
    for (int k = 0; k < 8; ++k) root->transform()->set_position({x += 0.01f, 0.0f, 0.0f});
    benchmark::DoNotOptimize(root->transform()->children().back()->position());
  }
}
BENCHMARK(BM_MoveWideSubtree)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Money pieces: every frame a component makes `count` objects with a collider and destroys at
// once the ones it made the frame before, from inside its Update.
struct Spawner : fg::Component {
  int count = 0;
  std::vector<fg::GameObject*> made;
  void Update() override {
    for (fg::GameObject* go : made) fg::DestroyNow(go);
    made.clear();
    for (int i = 0; i < count; ++i) {
      fg::GameObject* go = fg::GameObject::Create("piece");
      go->transform()->set_position({static_cast<float>(i % 32), 0.0f, static_cast<float>(i / 32)});
      go->AddComponent<fg::BoxCollider>();
      made.push_back(go);
    }
  }
};

void BM_ChurnFrame(benchmark::State& state) {
  fg::Runtime runtime;
  auto* spawner = fg::GameObject::Create("spawner")->AddComponent<Spawner>();
  spawner->count = static_cast<int>(state.range(0));
  runtime.Step(1.0f / 60.0f);
  for (auto _ : state) runtime.Step(1.0f / 60.0f);
  state.counters["ns_per_object"] = benchmark::Counter(
      static_cast<double>(state.range(0)) * state.iterations(),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ChurnFrame)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
