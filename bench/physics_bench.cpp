// Ray and overlap queries against a park's floor (a 20 × 20 grid of 50-unit floor boxes), the
// physics step with a crowd of visitors on it beside bare Bullet doing the same, and bursts.
#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>

#include "fairground.h"
#include "tests/support/counting_new.h"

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
bool ProbeFloor(fg::PhysicsWorld& world, int32_t floor_mask, fg::Vector3 p) {
  fg::RayHit hit;
  const bool found =
      world.Raycast(p + fg::Vector3(0, 15, 0), fg::Vector3::down(), 2000.0f, floor_mask, &hit);
  benchmark::DoNotOptimize(hit.point);
  return found;
}

// The floor probe; argument 1: through the index of vertical rays (the default); 0: walking the
// broadphase as other rays do.
void BM_FloorRay(benchmark::State& state) {
  Park park;
  fg::PhysicsWorld& world = park.runtime.system<fg::PhysicsWorld>();
  world.set_indexesVerticalRays(state.range(0) != 0);
  const auto points = ProbePoints(4096);
  size_t i = 0, hits = 0;
  for (auto _ : state) {
    hits += ProbeFloor(world, park.floor_mask, points[i++ & 4095]);
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["hit_rate"] = static_cast<double>(hits) / state.iterations();
}
BENCHMARK(BM_FloorRay)->Arg(1)->Arg(0);

// The same probe when one of the mask's colliders moves before every ray (the worst case for an
// index of still boxes): argument 1 with the index, 0 without; they should cost about the same.
void BM_FloorRayWhileFloorMoves(benchmark::State& state) {
  Park park;
  fg::PhysicsWorld& world = park.runtime.system<fg::PhysicsWorld>();
  world.set_indexesVerticalRays(state.range(0) != 0);
  std::vector<fg::Transform*> tiles;
  for (fg::Collider* c : park.runtime.FindObjectsOfType<fg::Collider>())
    if (c->gameObject()->layer() == fg::LayerMask::NameToLayer("floor"))
      tiles.push_back(c->transform());
  const auto points = ProbePoints(4096);
  size_t i = 0, hits = 0;
  for (auto _ : state) {
    fg::Transform* tile = tiles[i % tiles.size()];
    const fg::Vector3 at = tile->position();
    tile->set_position({at.x, (i / tiles.size()) % 2 == 0 ? 5.001f : 5.0f, at.z});
    hits += ProbeFloor(world, park.floor_mask, points[i++ & 4095]);
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["hit_rate"] = static_cast<double>(hits) / state.iterations();
}
BENCHMARK(BM_FloorRayWhileFloorMoves)->Arg(1)->Arg(0);

// Bare Bullet doing the same probe: the park's boxes in a collision world, the floor in a filter
// group of its own, Bullet's closest-hit ray test.
void BM_BareBulletFloorRay(benchmark::State& state) {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  btDbvtBroadphase broadphase;
  btCollisionWorld world(&dispatcher, &broadphase, &config);
  constexpr int kFloorGroup = 1 << 6;
  constexpr int kTreeGroup = 1 << 7;
  btBoxShape tile(btVector3(25, 5, 25));
  btBoxShape tree(btVector3(1, 3, 1));
  std::vector<std::unique_ptr<btCollisionObject>> objects;
  auto still = [&](btCollisionShape* shape, btVector3 at, int group) {
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(shape);
    object->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
    world.addCollisionObject(object.get(), group, btBroadphaseProxy::AllFilter);
    objects.push_back(std::move(object));
  };
  for (int x = 0; x < 20; ++x)
    for (int z = 0; z < 20; ++z) still(&tile, btVector3(50.0f * x, 5.0f, 50.0f * z), kFloorGroup);
  for (int i = 0; i < 400; ++i)
    still(&tree, btVector3(2.5f * i, 13.0f, 7.0f * (i % 140)), kTreeGroup);
  world.updateAabbs();
  const auto points = ProbePoints(4096);
  size_t i = 0, hits = 0;
  for (auto _ : state) {
    const fg::Vector3 p = points[i++ & 4095];
    const btVector3 from(p.x, p.y + 15.0f, p.z), to(p.x, p.y + 15.0f - 2000.0f, p.z);
    btCollisionWorld::ClosestRayResultCallback hit(from, to);
    hit.m_collisionFilterGroup = btBroadphaseProxy::AllFilter;
    hit.m_collisionFilterMask = kFloorGroup;
    world.rayTest(from, to, hit);
    hits += hit.hasHit();
    benchmark::DoNotOptimize(hit.m_hitPointWorld);
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["hit_rate"] = static_cast<double>(hits) / state.iterations();
  for (auto& object : objects) world.removeCollisionObject(object.get());
}
BENCHMARK(BM_BareBulletFloorRay);

// A long ray across the park at walking height, against every layer.
void BM_RayAcrossPark(benchmark::State& state) {
  Park park;
  fg::PhysicsWorld& world = park.runtime.system<fg::PhysicsWorld>();
  const auto points = ProbePoints(4096);
  size_t i = 0;
  for (auto _ : state) {
    const fg::Vector3 p = points[i++ & 4095];
    fg::RayHit hit;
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

// A crowd of visitors walking over the park floor, each as the visitor template gives it a body:
// a capsule (radius 0.8, height 3, centred 1.5 up) on a kinematic, frozen body. They walk at 9
// units a second across a 250 × 250 part of the park, turning back at its edges.
struct Walker {
  fg::Vector3 position;
  fg::Vector3 velocity;
};

std::vector<Walker> Walkers(size_t n) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> xz(-20.0f, 230.0f), turn(0.0f, 6.2831853f);
  std::vector<Walker> walkers(n);
  for (Walker& w : walkers) {
    const float a = turn(rng);
    w.position = {xz(rng), 10.0f, xz(rng)};
    w.velocity = {9.0f * std::cos(a), 0.0f, 9.0f * std::sin(a)};
  }
  return walkers;
}

void Walk(std::vector<Walker>& walkers, float dt) {
  for (Walker& w : walkers) {
    w.position += w.velocity * dt;
    if (w.position.x < -20.0f || w.position.x > 230.0f) w.velocity.x = -w.velocity.x;
    if (w.position.z < -20.0f || w.position.z > 230.0f) w.velocity.z = -w.velocity.z;
  }
}

constexpr float kStep = 0.02f;

// Our physics step with the crowd: the visitors move, then one step detects and reports.
void BM_VisitorColliders(benchmark::State& state) {
  Park park;
  auto walkers = Walkers(static_cast<size_t>(state.range(0)));
  std::vector<fg::Transform*> bodies;
  for (const Walker& w : walkers) {
    fg::GameObject* visitor = fg::GameObject::Create("NPC_AI");
    visitor->transform()->set_position(w.position);
    auto* capsule = visitor->AddComponent<fg::CapsuleCollider>();
    capsule->set_center({0, 1.5f, 0});
    capsule->set_radius(0.8f);
    capsule->set_height(3.0f);
    auto* body = visitor->AddComponent<fg::PhysicsBody>();
    body->isKinematic = true;
    body->useGravity = false;
    body->set_constraints(fg::BodyConstraints::FreezeAll);
    bodies.push_back(visitor->transform());
  }
  fg::PhysicsWorld& world = park.runtime.system<fg::PhysicsWorld>();
  auto move = [&] {
    Walk(walkers, kStep);
    for (size_t i = 0; i < walkers.size(); ++i)
      bodies[i]->SetPositionAndRotation(walkers[i].position,
                                        fg::Quaternion::LookRotation(walkers[i].velocity));
  };
  for (int warm = 0; warm < 50; ++warm) {  // the steady state: every pool at its size
    move();
    world.FixedStep(kStep);
  }
  const uint64_t allocations = fg::testing::g_allocations.load();
  for (auto _ : state) {
    move();
    world.FixedStep(kStep);
  }
  state.counters["allocs_per_step"] =
      static_cast<double>(fg::testing::g_allocations.load() - allocations) / state.iterations();
  state.counters["visitors"] = static_cast<double>(walkers.size());
}
BENCHMARK(BM_VisitorColliders)->Arg(1000)->Arg(2000)->Unit(benchmark::kMicrosecond);

// Bullet's pair filter by groups, optionally turning away every pair (none of the crowd's pairs
// has a listener).
struct GroupFilter final : btOverlapFilterCallback {
  bool none = false;
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
    return !none && (a->m_collisionFilterGroup & b->m_collisionFilterMask) &&
           (b->m_collisionFilterGroup & a->m_collisionFilterMask);
  }
};

// Bare Bullet doing the same: the same shapes, broadphase, filter groups and moves; one
// detection a step (overlapping pairs, then the narrow phase) and a walk over the contacts.
// Second argument 0: Bullet as it comes; 1: with the runtime's choices (the broadphase's velocity
// prediction, no pair where nobody listens), which leaves what the wrapper adds.
void BM_BareBulletVisitors(benchmark::State& state) {
  const bool tuned = state.range(1) != 0;
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  btDbvtBroadphase broadphase;
  btCollisionWorld world(&dispatcher, &broadphase, &config);
  world.setForceUpdateAllAabbs(false);
  GroupFilter filter;
  filter.none = tuned;
  world.getPairCache()->setOverlapFilterCallback(&filter);
  if (tuned) broadphase.setVelocityPrediction(1.0f);
  std::vector<std::unique_ptr<btCollisionObject>> objects;
  auto still = [&](btCollisionShape* shape, btVector3 at) {
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(shape);
    object->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
    object->forceActivationState(ISLAND_SLEEPING);
    world.addCollisionObject(object.get(), btBroadphaseProxy::StaticFilter,
                             btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    world.updateSingleAabb(object.get());
    objects.push_back(std::move(object));
  };
  btBoxShape tile(btVector3(25, 5, 25));
  tile.setMargin(std::min(tile.getMargin(), 0.2f * 5.0f));
  btBoxShape tree(btVector3(1, 3, 1));
  tree.setMargin(std::min(tree.getMargin(), 0.2f * 1.0f));
  for (int x = 0; x < 20; ++x)
    for (int z = 0; z < 20; ++z) still(&tile, btVector3(50.0f * x, 5.0f, 50.0f * z));
  for (int i = 0; i < 400; ++i) still(&tree, btVector3(2.5f * i, 13.0f, 7.0f * (i % 140)));

  auto walkers = Walkers(static_cast<size_t>(state.range(0)));
  btCapsuleShape capsule(0.8f, 3.0f - 2.0f * 0.8f);
  std::vector<btCollisionObject*> moving;
  for (size_t i = 0; i < walkers.size(); ++i) {
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(&capsule);
    object->forceActivationState(DISABLE_DEACTIVATION);
    world.addCollisionObject(object.get(), btBroadphaseProxy::DefaultFilter,
                             btBroadphaseProxy::AllFilter);
    moving.push_back(object.get());
    objects.push_back(std::move(object));
  }
  size_t touching = 0;
  auto step = [&] {
    Walk(walkers, kStep);
    for (size_t i = 0; i < walkers.size(); ++i) {
      const fg::Vector3 p = walkers[i].position;
      const fg::Quaternion q = fg::Quaternion::LookRotation(walkers[i].velocity);
      moving[i]->setWorldTransform(
          btTransform(btQuaternion(q.x, q.y, q.z, q.w), btVector3(p.x, p.y + 1.5f, p.z)));
      world.updateSingleAabb(moving[i]);
    }
    world.computeOverlappingPairs();
    dispatcher.dispatchAllCollisionPairs(broadphase.getOverlappingPairCache(),
                                         world.getDispatchInfo(), &dispatcher);
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
      const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
      for (int k = 0; k < manifold->getNumContacts(); ++k)
        if (manifold->getContactPoint(k).getDistance() <= 0.0f) {
          ++touching;
          break;
        }
    }
  };
  for (int warm = 0; warm < 50; ++warm) step();
  const uint64_t allocations = fg::testing::g_allocations.load();
  for (auto _ : state) step();
  state.counters["allocs_per_step"] =
      static_cast<double>(fg::testing::g_allocations.load() - allocations) / state.iterations();
  state.counters["visitors"] = static_cast<double>(walkers.size());
  benchmark::DoNotOptimize(touching);
  for (auto& object : objects) world.removeCollisionObject(object.get());
}
BENCHMARK(BM_BareBulletVisitors)
    ->Args({1000, 0})
    ->Args({2000, 0})
    ->Args({1000, 1})
    ->Args({2000, 1})
    ->Unit(benchmark::kMicrosecond);

// Counts the trigger exits its object hears.
struct ExitCounter : fg::Component {
  int64_t* exits = nullptr;
  void OnTriggerExit(fg::Collider&) override { ++*exits; }
};

// Destroying one root that holds N triggers (money pieces on a pile), each overlapping a pad that
// hears it leave: every collider that leaves ends its own pairs, so the burst grows with N.
// Second argument 1: the pieces go one by one, the newest first.
void BM_DestroyOverlappingTriggers(benchmark::State& state) {
  const auto count = static_cast<int>(state.range(0));
  const bool newest_first = state.range(1) != 0;
  std::unique_ptr<fg::Runtime> runtime;
  int64_t exits = 0;
  for (auto _ : state) {
    state.PauseTiming();
    runtime.reset();
    runtime = std::make_unique<fg::Runtime>();
    fg::PhysicsWorld& world = runtime->system<fg::PhysicsWorld>();
    fg::GameObject* root = fg::GameObject::Create("pile");
    std::vector<fg::GameObject*> pieces;
    for (int i = 0; i < count; ++i) {
      const fg::Vector3 at{3.0f * (i / 2), 0.0f, 0.3f * (i % 2)};
      fg::GameObject* piece = fg::GameObject::Create("piece", root->transform());
      pieces.push_back(piece);
      piece->transform()->set_position(at);
      piece->AddComponent<fg::SphereCollider>()->set_isTrigger(true);
      piece->AddComponent<fg::PhysicsBody>()->isKinematic = true;
      if (i % 2 == 0) {
        fg::GameObject* pad = fg::GameObject::Create("pad");
        pad->transform()->set_position(at);
        pad->AddComponent<fg::BoxCollider>()->set_isTrigger(true);
        pad->AddComponent<ExitCounter>()->exits = &exits;
      }
    }
    world.FixedStep(0.02f);
    state.ResumeTiming();
    if (newest_first)
      for (auto piece = pieces.rbegin(); piece != pieces.rend(); ++piece) fg::DestroyNow(*piece);
    fg::DestroyNow(root);
  }
  state.counters["colliders"] = count;
  state.counters["exits_per_piece"] =
      static_cast<double>(exits) / (static_cast<double>(count) * state.iterations());
  state.counters["per_piece"] = benchmark::Counter(
      static_cast<double>(count) * state.iterations(),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DestroyOverlappingTriggers)
    ->ArgsProduct({{1000, 4000, 8000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

// Making N colliders in a row in one frame (a pile made at once) and the step that files them.
void BM_MakeColliderBurst(benchmark::State& state) {
  const auto count = static_cast<int>(state.range(0));
  std::unique_ptr<fg::Runtime> runtime;
  for (auto _ : state) {
    state.PauseTiming();
    runtime.reset();
    runtime = std::make_unique<fg::Runtime>();
    fg::PhysicsWorld& world = runtime->system<fg::PhysicsWorld>();
    state.ResumeTiming();
    fg::GameObject* root = fg::GameObject::Create("pile");
    for (int i = 0; i < count; ++i) {
      fg::GameObject* piece = fg::GameObject::Create("piece", root->transform());
      piece->transform()->set_position({3.0f * (i / 2), 0.0f, 0.3f * (i % 2)});
      piece->AddComponent<fg::SphereCollider>()->set_isTrigger(true);
    }
    world.FixedStep(0.02f);
  }
  state.counters["colliders"] = count;
  state.counters["per_piece"] = benchmark::Counter(
      static_cast<double>(count) * state.iterations(),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MakeColliderBurst)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(8000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// Bare Bullet taking N overlapping spheres out of its world one by one, as a burst does (second
// argument 1: the newest first). It files them as they come, as Bullet does.
void BM_BareBulletRemoveBurst(benchmark::State& state) {
  const auto count = static_cast<int>(state.range(0));
  const bool newest_first = state.range(1) != 0;
  btSphereShape sphere(0.5f);
  for (auto _ : state) {
    state.PauseTiming();
    auto config = std::make_unique<btDefaultCollisionConfiguration>();
    auto dispatcher = std::make_unique<btCollisionDispatcher>(config.get());
    auto broadphase = std::make_unique<btDbvtBroadphase>();
    auto world = std::make_unique<btCollisionWorld>(dispatcher.get(), broadphase.get(), config.get());
    std::vector<std::unique_ptr<btCollisionObject>> objects(count);
    for (int i = 0; i < count; ++i) {
      objects[i] = std::make_unique<btCollisionObject>();
      objects[i]->setCollisionShape(&sphere);
      objects[i]->setWorldTransform(btTransform(
          btQuaternion::getIdentity(), btVector3(3.0f * (i / 2), 0.0f, 0.3f * (i % 2))));
      objects[i]->forceActivationState(DISABLE_DEACTIVATION);
      world->addCollisionObject(objects[i].get());
    }
    world->performDiscreteCollisionDetection();
    state.ResumeTiming();
    if (newest_first) std::reverse(objects.begin(), objects.end());
    for (auto& object : objects) world->removeCollisionObject(object.get());
  }
  state.counters["colliders"] = count;
}
BENCHMARK(BM_BareBulletRemoveBurst)
    ->ArgsProduct({{1000, 4000, 8000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// Bare Bullet filing N spheres in a row and one detection.
void BM_BareBulletMakeBurst(benchmark::State& state) {
  const auto count = static_cast<int>(state.range(0));
  btSphereShape sphere(0.5f);
  for (auto _ : state) {
    state.PauseTiming();
    auto config = std::make_unique<btDefaultCollisionConfiguration>();
    auto dispatcher = std::make_unique<btCollisionDispatcher>(config.get());
    auto broadphase = std::make_unique<btDbvtBroadphase>();
    auto world = std::make_unique<btCollisionWorld>(dispatcher.get(), broadphase.get(), config.get());
    std::vector<std::unique_ptr<btCollisionObject>> objects(count);
    state.ResumeTiming();
    for (int i = 0; i < count; ++i) {
      objects[i] = std::make_unique<btCollisionObject>();
      objects[i]->setCollisionShape(&sphere);
      objects[i]->setWorldTransform(btTransform(
          btQuaternion::getIdentity(), btVector3(3.0f * (i / 2), 0.0f, 0.3f * (i % 2))));
      world->addCollisionObject(objects[i].get(), btBroadphaseProxy::StaticFilter,
                                btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    }
    world->performDiscreteCollisionDetection();
    state.PauseTiming();
    for (auto& object : objects) world->removeCollisionObject(object.get());
    state.ResumeTiming();
  }
  state.counters["colliders"] = count;
}
BENCHMARK(BM_BareBulletMakeBurst)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(8000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
