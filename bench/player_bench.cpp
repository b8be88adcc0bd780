// The worker's steering against the park's size, and money icons in flight on the HUD.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "fairground.h"

namespace {

using namespace fg;

// A side × side park of 50-unit floor tiles with a wall around it; a worker steering round in
// a circle in its middle. One frame is one physics step: six probes and one step.
void BM_WorkerSteerStep(benchmark::State& state) {
  Runtime runtime;
  const int side = static_cast<int>(state.range(0));
  const int32_t floor = LayerMask::NameToLayer("floor");
  const int32_t wall = LayerMask::NameToLayer("wall");
  for (int x = 0; x < side; ++x)
    for (int z = 0; z < side; ++z) {
      GameObject* tile = GameObject::Create("tile");
      tile->set_layer(floor);
      tile->transform()->set_position({50.0f * x, -0.5f, 50.0f * z});
      tile->AddComponent<BoxCollider>()->set_size({50, 1, 50});
    }
  const float far = 50.0f * side;
  for (int i = 0; i < 4; ++i) {
    GameObject* w = GameObject::Create("wall");
    w->set_layer(wall);
    const bool alongX = i < 2;
    const float at = (i % 2 == 0) ? -27.0f : far - 23.0f;
    w->transform()->set_position(alongX ? Vector3(far * 0.5f - 25, 2, at)
                                        : Vector3(at, 2, far * 0.5f - 25));
    w->AddComponent<BoxCollider>()->set_size(alongX ? Vector3(far, 4, 2) : Vector3(2, 4, far));
  }
  GameObject* worker = GameObject::Create("worker");
  worker->transform()->set_position({far * 0.5f - 25, 0, far * 0.5f - 25});
  GameObject::Create("model", worker->transform())->AddComponent<Animator>();
  worker->AddComponent<playerGatherMove>();
  for (int i = 0; i < 10; ++i) runtime.Step(0.02f);
  Pointer& pointer = Pointer::current();
  pointer.Press({540, 960});
  runtime.Step(0.001f);
  int64_t frame = 0;
  for (auto _ : state) {
    const float a = 0.01f * static_cast<float>(frame++);
    pointer.MoveTo({540 + 100 * std::cos(a), 960 + 100 * std::sin(a)});
    runtime.Step(0.02f);
  }
  state.counters["tiles"] = side * side;
}
BENCHMARK(BM_WorkerSteerStep)->Arg(4)->Arg(8)->Arg(16)->Unit(benchmark::kMicrosecond);

// `count` money icons always in flight to the HUD counter, a new one for each that lands.
void BM_MoneyIconsInFlight(benchmark::State& state) {
  auto store = PreferenceStore::OpenInMemory();
  PreferenceStore* previous = PreferenceStore::SetCurrent(store.get());
  Runtime runtime;
  {
    AwakeBatch batch;
    auto* config = GameObject::Create("Config")->AddComponent<GameDataConfig>();
    for (int32_t k = 0; k <= 6; ++k) {
      shopGameData row;
      row.type = static_cast<buildingType>(k);
      config->shopDatas.push_back(row);
    }
  }
  GameObject::Create("PlayerData")->AddComponent<PlayerData>();
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  GameObject* counter = GameObject::Create("moneyImage", canvas->transform());
  counter->transform()->set_position({900, 1800, 0});
  const auto count = static_cast<int>(state.range(0));
  std::vector<Ref<GameObject>> icons;
  auto launch = [&](int i) {
    GameObject* icon = GameObject::Create("moneyFly", canvas->transform());
    icon->transform()->set_position({100.0f + 8.0f * i, 200, 0});
    auto* fly = icon->AddComponent<MoneyFlyToTargetUI>();
    fly->target = counter;
    return Ref<GameObject>(icon);
  };
  for (int i = 0; i < count; ++i) icons.push_back(launch(i));
  for (auto _ : state) {
    runtime.Step(1.0f / 60.0f);
    for (int i = 0; i < count; ++i)
      if (!icons[i]) icons[i] = launch(i);
  }
  state.counters["icons"] = count;
  PreferenceStore::SetCurrent(previous);
}
BENCHMARK(BM_MoneyIconsInFlight)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
