// Which pairs of colliders touch, step by step, and the news of it handed to components.
#include <algorithm>

#include "runtime/physics/collision.h"
#include "runtime/physics/physics_body.h"
#include "runtime/physics/physics_world_impl.h"

namespace fg {
namespace {

using phys::ContactEvent;
using phys::EventKind;
using phys::PairKey;
using phys::PairRecord;
using phys::ProxyOf;
using phys::Touch;

void Deliver(EventKind kind, Component& receiver, Collider& other) {
  switch (kind) {
    case EventKind::Enter:
      receiver.OnTriggerEnter(other);
      break;
    case EventKind::Stay:
      receiver.OnTriggerStay(other);
      break;
    case EventKind::Exit:
      receiver.OnTriggerExit(other);
      break;
    case EventKind::CollisionEnter: {
      Collision collision{&other, other.gameObject(), other.transform()};
      receiver.OnCollisionEnter(collision);
      break;
    }
  }
}

}  // namespace

// A collider that nobody heard is heard from now on. The pairs it had went untracked: those
// touching now count as begun earlier, so they go on without a new enter.
void PhysicsWorld::Impl::AdoptTouching(ColliderProxy& p) {
  struct Callback final : btCollisionWorld::ContactResultCallback {
    ColliderProxy* self;
    std::vector<ColliderProxy*> found;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      const ColliderProxy* other = ProxyOf(proxy);
      return other && other != self &&
             phys::GroupsMeet(self->object.getBroadphaseHandle(), proxy) &&
             phys::MayPair(*self, *other);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
      if (cp.getDistance() > 0.0f) return 0.0f;
      const btCollisionObject* other = w0->getCollisionObject() == &self->object
                                           ? w1->getCollisionObject()
                                           : w0->getCollisionObject();
      if (ColliderProxy* q = ProxyOf(other))
        if (std::find(found.begin(), found.end(), q) == found.end()) found.push_back(q);
      return 0.0f;
    }
  } cb;
  cb.self = &p;
  world.contactTest(&p.object, cb);
  for (ColliderProxy* q : cb.found) {
    ColliderProxy* a = p.id < q->id ? &p : q;
    ColliderProxy* b = a == &p ? q : &p;
    const uint64_t key = PairKey(a->id, b->id);
    const auto at = FindPair(key);
    if (at != pairs.end() && at->key == key) continue;
    pairs.insert(at, {key, Ref<Collider>(a->collider), Ref<Collider>(b->collider),
                      a->collider->isTrigger() || b->collider->isTrigger()});
    a->pair_keys.push_back(key);
    b->pair_keys.push_back(key);
  }
}

std::vector<PairRecord>::iterator PhysicsWorld::Impl::FindPair(uint64_t key) {
  return std::lower_bound(pairs.begin(), pairs.end(), key,
                          [](const PairRecord& r, uint64_t k) { return r.key < k; });
}

void PhysicsWorld::Impl::Queue(EventKind kind, Collider* a, Collider* b) {
  events.push_back({kind, Ref<Collider>(a), Ref<Collider>(b)});
  events.push_back({kind, Ref<Collider>(b), Ref<Collider>(a)});
}

// Hands the queued events to the components of each side; events queued meanwhile (a callback
// disabling a collider) are handed out in the same pass.
void PhysicsWorld::Impl::Dispatch(Runtime& runtime) {
  if (dispatching) return;
  WorldLock lock(runtime);  // receivers may destroy anything; it goes when the news is out
  dispatching = true;
  for (size_t i = 0; i < events.size(); ++i) {
    const ContactEvent e = events[i];
    Collider* self = e.self.get();
    Collider* other = e.other.get();
    if (!self || !other) continue;
    // Enter, stay and collision news go stale once either side has left the world.
    if (e.kind != EventKind::Exit && (!self->proxy_ || !other->proxy_)) continue;
    // Handles: a receiver on the collider's object may destroy the body's object.
    Ref<GameObject> objects[2] = {self->gameObject(), nullptr};
    if (PhysicsBody* body = self->attachedBody())
      if (body->gameObject() != objects[0].get()) objects[1] = body->gameObject();
    for (const Ref<GameObject>& keep : objects) {
      GameObject* go = keep.get();
      if (!go) continue;
      for (size_t k = 0; keep && k < go->components().size(); ++k) {
        Component* receiver = go->components()[k].get();
        if (!receiver->live()) continue;
        Deliver(e.kind, *receiver, *other);
        if (!e.other) break;
      }
      if (!e.other) break;
    }
  }
  events.clear();
  dispatching = false;
}

// Ends every pair of the proxy (a volume's other side hears the exit).
void PhysicsWorld::Impl::EndPairs(const ColliderProxy& p) {
  keys.assign(p.pair_keys.begin(), p.pair_keys.end());
  std::sort(keys.begin(), keys.end());
  for (uint64_t key : keys) {
    const auto it = FindPair(key);
    if (it == pairs.end() || it->key != key || it->ended)
      continue;  // ended when its other side left
    if (it->trigger && it->a && it->b) Queue(EventKind::Exit, it->a.get(), it->b.get());
    it->ended = true;
  }
}

// Finds this step's overlaps and queues what changed.
void PhysicsWorld::Impl::Detect() {
  world.computeOverlappingPairs();
  RebuildTreesAfterGrowth();
  dispatcher.dispatchAllCollisionPairs(broadphase.getOverlappingPairCache(),
                                       world.getDispatchInfo(), &dispatcher);
  touches.clear();
  const int n = dispatcher.getNumManifolds();
  for (int i = 0; i < n; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    ColliderProxy* pa = ProxyOf(m->getBody0());
    ColliderProxy* pb = ProxyOf(m->getBody1());
    if (!pa || !pb) continue;
    bool touching = false;
    for (int k = 0; k < m->getNumContacts() && !touching; ++k)
      touching = m->getContactPoint(k).getDistance() <= 0.0f;
    if (!touching) continue;
    if (pa->id > pb->id) std::swap(pa, pb);
    touches.push_back({PairKey(pa->id, pb->id), pa, pb});
  }
  // By key, each pair once (a pair may hold more than one manifold).
  std::sort(touches.begin(), touches.end(),
            [](const Touch& x, const Touch& y) { return x.key < y.key; });
  touches.erase(std::unique(touches.begin(), touches.end(),
                            [](const Touch& x, const Touch& y) { return x.key == y.key; }),
                touches.end());
  // Only the sides of the last step's pairs hold keys (each key a pair is listed under): a still
  // park's colliders are not walked.
  for (const PairRecord& r : pairs)
    for (const Ref<Collider>* side : {&r.a, &r.b})
      if (const Collider* c = side->get(); c && c->proxy_) c->proxy_->pair_keys.clear();

  // Both lists are by key: one walk finds the pairs that ended, another those that go on.
  auto old = pairs.begin();
  for (const Touch& t : touches) {
    for (; old != pairs.end() && old->key < t.key; ++old)
      if (!old->ended && old->trigger && old->a && old->b)
        Queue(EventKind::Exit, old->a.get(), old->b.get());
    if (old != pairs.end() && old->key == t.key) ++old;
  }
  for (; old != pairs.end(); ++old)
    if (!old->ended && old->trigger && old->a && old->b)
      Queue(EventKind::Exit, old->a.get(), old->b.get());

  next_pairs.clear();
  old = pairs.begin();
  for (const Touch& t : touches) {
    while (old != pairs.end() && old->key < t.key) ++old;
    const bool fresh = old == pairs.end() || old->key != t.key || old->ended;
    PairRecord pair{t.key, Ref<Collider>(t.a->collider), Ref<Collider>(t.b->collider),
                    t.a->collider->isTrigger() || t.b->collider->isTrigger()};
    if (!fresh) pair.trigger = old->trigger;  // a pair keeps its kind while it lasts
    if (pair.trigger) {
      if (fresh) Queue(EventKind::Enter, t.a->collider, t.b->collider);
      Queue(EventKind::Stay, t.a->collider, t.b->collider);
    } else if (fresh) {
      Queue(EventKind::CollisionEnter, t.a->collider, t.b->collider);
    }
    t.a->pair_keys.push_back(t.key);
    t.b->pair_keys.push_back(t.key);
    next_pairs.push_back(std::move(pair));
  }
  pairs.swap(next_pairs);
}

}  // namespace fg
