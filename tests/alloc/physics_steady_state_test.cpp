// The physics step allocates nothing once the park is in its steady state: pairs beginning and
// ending, colliders moving and news handed out reuse what earlier steps grew. This program counts
// every allocation through the global operator new, which is why it is a program of its own.
#include <gtest/gtest.h>

#include <cmath>

#include "runtime/runtime.h"
#include "tests/support/counting_new.h"

namespace fg::testing {
namespace {

// Counts every contact its object hears.
struct Hearer : Component {
  int64_t* heard = nullptr;
  void OnTriggerEnter(Collider&) override { ++*heard; }
  void OnTriggerStay(Collider&) override { ++*heard; }
  void OnTriggerExit(Collider&) override { ++*heard; }
  void OnCollisionEnter(Collision&) override { ++*heard; }
};

GameObject* Box(const char* name, Vector3 at, Vector3 size, bool trigger) {
  GameObject* go = GameObject::Create(name);
  go->transform()->set_position(at);
  auto* box = go->AddComponent<BoxCollider>();
  box->set_size(size);
  box->set_isTrigger(trigger);
  return go;
}

GameObject* Walker(const char* name) {
  GameObject* go = GameObject::Create(name);
  auto* capsule = go->AddComponent<CapsuleCollider>();
  capsule->set_center({0, 1.5f, 0});
  capsule->set_radius(0.8f);
  capsule->set_height(3.0f);
  go->AddComponent<PhysicsBody>()->isKinematic = true;
  return go;
}

TEST(PhysicsSteadyState, StepsAllocateNothingOnceWarm) {
  Runtime runtime;
  PhysicsWorld& world = runtime.system<PhysicsWorld>();
  int64_t heard = 0;
  const int32_t floor = LayerMask::NameToLayer("floor");
  for (int x = 0; x < 4; ++x)
    for (int z = 0; z < 4; ++z)
      Box("floor", {50.0f * x, 5.0f, 50.0f * z}, {50, 10, 50}, false)->set_layer(floor);
  // Heard pads and solid crates along the worker's way, and a crowd nobody hears.
  for (int i = 0; i < 8; ++i) {
    Box("pad", {20.0f * i, 10.5f, 0}, {6, 1, 6}, true)->AddComponent<Hearer>()->heard = &heard;
    Box("crate", {20.0f * i + 10.0f, 11.0f, 0}, {2, 2, 2}, false);
  }
  GameObject* worker = Walker("worker");
  worker->AddComponent<Hearer>()->heard = &heard;
  std::vector<GameObject*> crowd;
  for (int i = 0; i < 200; ++i) crowd.push_back(Walker("visitor"));

  // Everything moves on a loop of `period` steps: the worker along the pads and crates, the crowd
  // in circles that cross one another.
  constexpr int period = 400;
  auto step = [&](int k) {
    const float phase = 6.2831853f * static_cast<float>(k % period) / period;
    worker->transform()->set_position({70.0f - 75.0f * std::cos(phase), 10.0f, 0});
    for (size_t i = 0; i < crowd.size(); ++i) {
      const float a = phase + 0.1f * static_cast<float>(i);
      const float r = 5.0f + static_cast<float>(i % 20);
      crowd[i]->transform()->set_position(
          {100.0f + r * std::cos(a), 10.0f, 100.0f + r * std::sin(a)});
    }
    world.FixedStep(0.02f);
  };
  int k = 0;
  for (; k < 2 * period; ++k) step(k);
  const uint64_t allocations = g_allocations.load();
  const int64_t heard_before = heard;
  for (; k < 4 * period; ++k) step(k);
  EXPECT_EQ(g_allocations.load() - allocations, 0u);
  EXPECT_GT(heard, heard_before);  // the counted steps had news to hand out
}

}  // namespace
}  // namespace fg::testing
