// Ray and overlap queries against a park's floor: a 20 × 20 grid of 50-unit floor boxes.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "fairground.h"

namespace {

struct Park {
  fg::Runtime runtime;
  int32_t floor_mask = fg::LayerMask::GetMask({"floor"});
  Park() {
    const int32_t floor = fg::LayerMask::NameToLayer("floor");
    for (int x = 0; x < 20; ++x)
      for (int z = 0; z < 20; ++z) {
        fg::GameObject* tile = fg::GameObject::Create("tile");
        tile->set_layer(floor);
        tile->transform()->set_position({50.0f * x, 5.0f, 50.0f * z});
        tile->AddComponent<fg::BoxCollider>()->set_size({50, 10, 50});
      }
    // Decorations on another layer, which the probes skip.
    for (int i = 0; i < 400; ++i) {
      fg::GameObject* tree = fg::GameObject::Create("tree");
      tree->set_layer(fg::LayerMask::NameToLayer("tree"));
      tree->transform()->set_position({2.5f * i, 13.0f, 7.0f * (i % 140)});
      tree->AddComponent<fg::BoxCollider>()->set_size({2, 6, 2});
    }
  }
};

std::vector<fg::Vector3> ProbePoints(size_t n) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> xz(-25.0f, 975.0f), y(10.0f, 20.0f);
  std::vector<fg::Vector3> points(n);
  for (auto& p : points) p = {xz(rng), y(rng), xz(rng)};
  return points;
}

// The floor-height probe: a ray from 15 above straight down, 2000 long, on "floor".
void BM_FloorRay(benchmark::State& state) {
  Park park;
  fg::PhysicsWorld& world = park.runtime.system<fg::PhysicsWorld>();
  const auto points = ProbePoints(4096);
  size_t i = 0, hits = 0;
  for (auto _ : state) {
    const fg::Vector3 p = points[i++ & 4095];
    fg::RaycastHit hit;
    hits += world.Raycast(p + fg::Vector3(0, 15, 0), fg::Vector3::down(), 2000.0f, park.floor_mask,
                          &hit);
    benchmark::DoNotOptimize(hit.point);
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["hit_rate"] = static_cast<double>(hits) / state.iterations();
}
BENCHMARK(BM_FloorRay);

// A long ray across the park at walking height, against every layer.
void BM_RayAcrossPark(benchmark::State& state) {
  Park park;
  fg::PhysicsWorld& world = park.runtime.system<fg::PhysicsWorld>();
  const auto points = ProbePoints(4096);
  size_t i = 0;
  for (auto _ : state) {
    const fg::Vector3 p = points[i++ & 4095];
    fg::RaycastHit hit;
    benchmark::DoNotOptimize(world.Raycast({p.x, 12.0f, -30.0f}, {0, 0, 1}, 2000.0f,
                                           fg::PhysicsWorld::kAllLayers, &hit));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RayAcrossPark);

// The ground check of a walker: a thin capsule overlap against "floor".
void BM_CapsuleCheck(benchmark::State& state) {
  Park park;
  fg::PhysicsWorld& world = park.runtime.system<fg::PhysicsWorld>();
  const auto points = ProbePoints(4096);
  size_t i = 0;
  for (auto _ : state) {
    const fg::Vector3 p = points[i++ & 4095];
    benchmark::DoNotOptimize(
        world.CheckCapsule({p.x, 10.05f, p.z}, {p.x, 12.0f, p.z}, 0.1f, park.floor_mask));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CapsuleCheck);

// One physics step with a walker inside a trigger pad and the rest of the park still.
void BM_PhysicsStep(benchmark::State& state) {
  Park park;
  fg::GameObject* pad = fg::GameObject::Create("pad");
  pad->transform()->set_position({100, 11, 100});
  auto* box = pad->AddComponent<fg::BoxCollider>();
  box->set_size({6, 2, 6});
  box->set_isTrigger(true);
  fg::GameObject* walker = fg::GameObject::Create("walker");
  walker->AddComponent<fg::CapsuleCollider>();
  walker->AddComponent<fg::PhysicsBody>()->isKinematic = true;
  fg::PhysicsWorld& world = park.runtime.system<fg::PhysicsWorld>();
  float t = 0.0f;
  for (auto _ : state) {
    t += 0.02f;
    walker->transform()->set_position({100.0f + std::sin(t) * 2.0f, 11.0f, 100.0f});
    world.FixedStep(0.02f);
  }
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

// Destroying one root that holds N triggers, each overlapping a partner (money pieces on a
// pile): every collider that leaves ends its own pairs, so the burst grows with N.
void BM_DestroyOverlappingTriggers(benchmark::State& state) {
  const auto count = static_cast<int>(state.range(0));
  std::unique_ptr<fg::Runtime> runtime;
  for (auto _ : state) {
    state.PauseTiming();
    runtime.reset();
    runtime = std::make_unique<fg::Runtime>();
    fg::PhysicsWorld& world = runtime->system<fg::PhysicsWorld>();
    fg::GameObject* root = fg::GameObject::Create("pile");
    for (int i = 0; i < count; ++i) {
      fg::GameObject* piece = fg::GameObject::Create("piece", root->transform());
      piece->transform()->set_position({3.0f * (i / 2), 0.0f, 0.3f * (i % 2)});
      auto* sphere = piece->AddComponent<fg::SphereCollider>();
      sphere->set_isTrigger(true);
      piece->AddComponent<fg::PhysicsBody>()->isKinematic = true;
    }
    world.FixedStep(0.02f);
    state.ResumeTiming();
    fg::DestroyImmediate(root);
  }
  state.counters["colliders"] = count;
}
BENCHMARK(BM_DestroyOverlappingTriggers)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(8000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
