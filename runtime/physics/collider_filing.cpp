// Colliders entering, posed in and leaving Bullet's broadphase.
#include <algorithm>
#include <numeric>

#include "runtime/physics/physics_body.h"
#include "runtime/physics/physics_world_impl.h"
#include "runtime/scene/transform.h"

namespace fg {
namespace {

using phys::Abs;
using phys::Bt;

// Bullet's tree files each new box beside its nearest without rebalancing: runs of this many
// boxes enter together, in a scattered order of runs (InsertWaiting).
constexpr size_t kInsertRun = 16;
// A tree is rebuilt whole once it grew by this many boxes, or half its size if more.
constexpr int kRebuildGrowth = 64;
// Below this many boxes the rebuild pairs boxes by search, which costs the cube of them.
constexpr int kBottomUpLeaves = 16;

// A step near the golden share of n with no factor in common with it: k * stride % n visits
// every place once, each far from the last.
size_t ScatterStride(size_t n) {
  if (n < 3) return 1;
  size_t stride = static_cast<size_t>(static_cast<double>(n) * 0.6180339887);
  while (std::gcd(stride, n) != 1) ++stride;
  return stride;
}

}  // namespace

void PhysicsWorld::Impl::Pose(ColliderProxy& p) {
  Unindex(p);
  Transform* t = p.transform;
  const Vector3 scale = Abs(t->worldScale());
  if (p.shape_dirty || !(scale == p.built_scale)) {
    phys::BuildShape(p, scale);
    p.object.setCollisionShape(p.shape.get());
    if (p.object.getBroadphaseHandle())
      broadphase.getOverlappingPairCache()->cleanProxyFromPairs(p.object.getBroadphaseHandle(),
                                                                &dispatcher);
  }
  p.position = t->TransformPoint(p.collider->geometry().center);
  p.rotation = t->rotation();
  p.object.setWorldTransform(btTransform(Bt(p.rotation), Bt(p.position)));
  if (!p.object.getBroadphaseHandle()) return;
  // Bodies coming and going reinsert their colliders (RefreshBodies); only a new parent
  // somewhere above can put a collider under another body unnoticed.
  const uint64_t reparents = runtime.reparentCount();
  if (p.reparents_seen != reparents && p.collider->attachedBody() != p.body) {
    Reinsert(p);  // moved under another body, or out from under one
  } else {
    p.reparents_seen = reparents;
    world.updateSingleAabb(&p.object);
  }
}

void PhysicsWorld::Impl::Insert(ColliderProxy& p) {
  Unindex(p);
  p.body = p.collider->attachedBody();
  p.reparents_seen = runtime.reparentCount();
  p.heard = Heard(*p.collider->gameObject()) || (p.body && Heard(*p.body->gameObject()));
  const bool moving = p.body != nullptr;
  const int group = (moving ? btBroadphaseProxy::DefaultFilter : btBroadphaseProxy::StaticFilter) |
                    phys::kColliderGroup | (p.heard ? phys::kHeardGroup : 0);
  const int mask = moving ? btBroadphaseProxy::AllFilter
                          : (btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
  // Still colliders are left out of Bullet's per-step bookkeeping; they only pair with bodies.
  p.object.forceActivationState(moving ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  world.addCollisionObject(&p.object, group, mask);
  // Bullet widens a box by the contact threshold only when it moves: every box gets it at once,
  // so a ray that ends on a surface hits it however the collider came there. Filed as it is,
  // without the reach ahead that a move would add.
  btVector3 lo, hi;
  p.shape->getAabb(p.object.getWorldTransform(), lo, hi);
  const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold,
                            gContactBreakingThreshold);
  broadphase.setAabbForceUpdate(p.object.getBroadphaseHandle(), lo - threshold, hi + threshold,
                                &dispatcher);
}

void PhysicsWorld::Impl::Reinsert(ColliderProxy& p) {
  if (!p.object.getBroadphaseHandle()) return;  // still waiting: it enters as it is then
  const bool was_heard = p.heard;
  world.removeCollisionObject(&p.object);
  Insert(p);
  if (!was_heard && p.heard) AdoptTouching(p);
}

void PhysicsWorld::Impl::InsertWaiting() {
  // Bullet's tree files each new box beside its nearest without rebalancing: boxes entering
  // in a row (a pile made at once) would grow one long branch, making each insert and each
  // later removal cost the length of the pile. Runs of a few boxes enter in a scattered order
  // of runs, which keeps the tree shallow and each run's memory together.
  const size_t n = waiting.size();
  const size_t runs = (n + kInsertRun - 1) / kInsertRun;
  const size_t stride = ScatterStride(runs);
  for (size_t r = 0; r < runs; ++r) {
    const size_t first = (r * stride) % runs * kInsertRun;
    for (size_t i = first; i < std::min(n, first + kInsertRun); ++i) {
      ColliderProxy* p = waiting[i];
      p->waiting_index = ColliderProxy::kNotWaiting;
      Pose(*p);
      Insert(*p);
    }
  }
  waiting.clear();
  RebuildTreesAfterGrowth();
}

// Bullet files boxes one by one and keeps its trees in shape a little each step; after a large
// batch (a level loading, a pile made at once) a tree is rebuilt whole, which also serves
// queries better than any order of filing. Still boxes move to the second tree a few steps after
// they entered, so its growth counts too. A rebuild follows growth by a share of the tree's
// size, so its cost per box stays constant.
void PhysicsWorld::Impl::RebuildTreesAfterGrowth() {
  for (int i = 0; i < 2; ++i) {
    btDbvt& tree = broadphase.m_sets[i];
    int& before = leaves_at_rebuild[i];
    if (tree.m_leaves - before >= std::max(kRebuildGrowth, before / 2)) {
      tree.optimizeTopDown(kBottomUpLeaves);
      before = tree.m_leaves;
    } else if (tree.m_leaves < before) {
      before = tree.m_leaves;
    }
  }
}

void PhysicsWorld::Impl::StopWaiting(ColliderProxy& p) {
  waiting[p.waiting_index] = waiting.back();
  waiting[p.waiting_index]->waiting_index = p.waiting_index;
  waiting.pop_back();
  p.waiting_index = ColliderProxy::kNotWaiting;
}

void PhysicsWorld::SyncTransforms() {
  runtime_.DrainMovedTransforms([this](Transform& t) {
    for (ColliderProxy* p = t.physics_proxies_; p; p = p->next_here)
      if (p->waiting_index == ColliderProxy::kNotWaiting) impl_->Pose(*p);
  });
  impl_->InsertWaiting();
}

}  // namespace fg
