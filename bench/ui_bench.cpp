// Cost of the per-frame UI and effect work: running shakes, camera projections, pointer hits.
#include <benchmark/benchmark.h>

#include "fairground.h"

namespace {

// A floor tile reveal shakes 30 to 70 meshes at once.
void BM_ShakeStep(benchmark::State& state) {
  fg::Runtime runtime;
  const auto count = static_cast<int>(state.range(0));
  std::vector<fg::Transform*> targets;
  for (int i = 0; i < count; ++i) targets.push_back(fg::GameObject::Create("mesh")->transform());
  fg::Tweens& tweens = runtime.system<fg::Tweens>();
  for (auto _ : state) {
    if (tweens.playingCount() == 0)
      for (fg::Transform* t : targets) fg::Tween::ShakePosition(t, 0.5f, 5.0f);
    tweens.AfterLateUpdate(1.0f / 60.0f);
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_ShakeStep)->Arg(70)->Arg(500);

void BM_WorldToScreenPoint(benchmark::State& state) {
  fg::Runtime runtime;
  fg::GameObject* go = fg::GameObject::Create("cam");
  go->transform()->set_position({0, 60, -40});
  go->transform()->set_eulerAngles({50, 0, 0});
  fg::Camera* cam = go->AddComponent<fg::Camera>();
  fg::Vector3 p(3, 0, 7);
  for (auto _ : state) {
    benchmark::DoNotOptimize(cam->WorldToScreen(p));
    p.x += 0.001f;
  }
}
BENCHMARK(BM_WorldToScreenPoint);

// A press over a screen with many buttons, the last one on top.
void BM_PointerHit(benchmark::State& state) {
  fg::Runtime runtime;
  fg::GameObject* canvas = fg::GameObject::Create("Canvas");
  canvas->AddComponent<fg::Canvas>();
  const auto count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    fg::GameObject* b = fg::GameObject::Create("b", canvas->transform());
    b->transform()->set_position({static_cast<float>(i % 9) * 120.0f, 200.0f, 0});
    b->AddComponent<fg::Button>();
  }
  auto& clicks = runtime.system<fg::SelectableClicks>();
  for (auto _ : state) benchmark::DoNotOptimize(clicks.HitAt({1000, 1800}));  // a miss: all tested
}
BENCHMARK(BM_PointerHit)->Arg(20)->Arg(200);

}  // namespace
