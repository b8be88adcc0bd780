#include "runtime/physics/physics_world.h"

#include <algorithm>

#include "runtime/physics/collider.h"
#include "runtime/physics/physics_body.h"
#include "runtime/physics/physics_world_impl.h"
#include "runtime/scene/game_object.h"
#include "runtime/scene/transform.h"

namespace fg {
namespace {

// A moving collider's box in the broadphase reaches ahead along its motion by this share of its
// size, so that a walker re-files its box every few steps instead of every step. Only the
// candidate pairs grow; the narrow phase decides what touches.
constexpr float kBroadphasePrediction = 1.0f;

}  // namespace

PhysicsWorld::Impl::Impl(Runtime& r) : runtime(r) {
  world.getPairCache()->setOverlapFilterCallback(&filter);
  world.setForceUpdateAllAabbs(false);
  broadphase.setVelocityPrediction(kBroadphasePrediction);
}

bool PhysicsWorld::Impl::Heard(const GameObject& go) {
  for (const auto& c : go.components())
    if (c->hearsContacts() && !c->IsDestroying()) return true;
  return false;
}

PhysicsWorld::PhysicsWorld(Runtime& runtime) : runtime_(runtime), impl_(std::make_unique<Impl>(runtime)) {}

PhysicsWorld::~PhysicsWorld() {
  for (ColliderProxy* p : impl_->proxies) {
    if (p->object.getBroadphaseHandle()) impl_->world.removeCollisionObject(&p->object);
    p->collider->proxy_ = nullptr;
    p->transform->physics_proxies_ = nullptr;
    delete p;
  }
  for (PhysicsBody* b : bodies_)
    if (b) b->in_world_ = false;
}

size_t PhysicsWorld::colliderCount() const { return impl_->proxies.size(); }

void PhysicsWorld::Add(Collider& c) {
  if (c.proxy_) return;
  auto* p = new ColliderProxy;
  p->collider = &c;
  p->id = impl_->next_id++;
  p->index = impl_->proxies.size();
  p->object.setUserPointer(p);
  c.proxy_ = p;
  impl_->proxies.push_back(p);
  p->waiting_index = impl_->waiting.size();
  impl_->waiting.push_back(p);
  p->transform = c.transform();
  ColliderProxy** end = &p->transform->physics_proxies_;
  while (*end) end = &(*end)->next_here;
  *end = p;
  c.transform()->AddMoveWatch();
}

void PhysicsWorld::Remove(Collider& c) {
  ColliderProxy* p = c.proxy_;
  if (!p) return;
  if (p->waiting_index != ColliderProxy::kNotWaiting) {
    impl_->StopWaiting(*p);
  } else {
    impl_->EndPairs(*p);
    impl_->world.removeCollisionObject(&p->object);
    impl_->Unindex(*p);
  }
  c.transform()->RemoveMoveWatch();
  ColliderProxy** link = &p->transform->physics_proxies_;
  while (*link != p) link = &(*link)->next_here;
  *link = p->next_here;
  auto& list = impl_->proxies;
  list[p->index] = list.back();
  list[p->index]->index = p->index;
  list.pop_back();
  c.proxy_ = nullptr;
  delete p;
  impl_->Dispatch(runtime_);
}

void PhysicsWorld::Reshape(Collider& c) {
  if (!c.proxy_) return;
  c.proxy_->shape_dirty = true;
  impl_->Pose(*c.proxy_);
}

void PhysicsWorld::Add(PhysicsBody& b) {
  if (b.in_world_) return;
  b.in_world_ = true;
  b.world_index_ = bodies_.size();
  bodies_.push_back(&b);
  RefreshBodies(*b.gameObject());
}

void PhysicsWorld::Remove(PhysicsBody& b) {
  if (!b.in_world_) return;
  b.in_world_ = false;
  bodies_[b.world_index_] = nullptr;  // the gaps close at the next step
  ++body_gaps_;
  RefreshBodies(*b.gameObject());
}

void PhysicsWorld::ContactHearerAdded(GameObject& object) {
  // Only colliders already in Bullet need it: the waiting ones are weighed as they enter.
  for (Collider* c : object.GetComponentsInChildren<Collider>(true)) {
    ColliderProxy* p = c->proxy_;
    if (!p || p->heard || p->waiting_index != ColliderProxy::kNotWaiting) continue;
    if (c->gameObject() == &object || (p->body && p->body->gameObject() == &object))
      impl_->Reinsert(*p);  // its pairs with nobody heard were never made
  }
}

void PhysicsWorld::RefreshBodies(GameObject& root) {
  for (Collider* c : root.GetComponentsInChildren<Collider>(true)) {
    ColliderProxy* p = c->proxy_;
    if (p && p->body != c->attachedBody()) impl_->Reinsert(*p);
  }
}

void PhysicsWorld::FixedStep(float dt) {
  // Colliders asked to be destroyed are gone for physics from now on.
  std::vector<Collider*>& leaving = impl_->leaving;
  leaving.clear();
  for (ColliderProxy* p : impl_->proxies)
    if (p->collider->IsDestroying()) leaving.push_back(p->collider);
  impl_->dispatching = true;  // their exits go out with this step's news
  for (Collider* c : leaving) Remove(*c);
  impl_->dispatching = false;

  if (body_gaps_ > 0) {
    std::erase(bodies_, nullptr);
    for (size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->world_index_ = i;
    body_gaps_ = 0;
  }
  for (size_t i = 0; i < bodies_.size(); ++i)  // by index: a body that leaves leaves a gap
    if (PhysicsBody* b = bodies_[i]; b && !b->IsDestroying()) b->Integrate(dt, gravity_);
  SyncTransforms();
  impl_->Detect();
  impl_->Dispatch(runtime_);
}

}  // namespace fg
