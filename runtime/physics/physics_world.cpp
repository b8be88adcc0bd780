#include "runtime/physics/physics_world.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <unordered_map>

#include "runtime/physics/collider.h"
#include "runtime/physics/collision.h"
#include "runtime/physics/layer_mask.h"
#include "runtime/physics/physics_body.h"
#include "runtime/physics/ray_shapes.h"
#include "runtime/scene/game_object.h"
#include "runtime/scene/transform.h"

namespace fg {

// One collider's mirror in the Bullet world.
struct ColliderProxy {
  btCollisionObject object;
  std::unique_ptr<btConvexShape> shape;
  Collider* collider = nullptr;
  uint32_t id = 0;                    // order of entry into the world
  size_t index = 0;                   // place in Impl::proxies
  // Place in Impl::waiting while the collider waits for its first sync to enter Bullet.
  size_t waiting_index = kNotWaiting;
  static constexpr size_t kNotWaiting = static_cast<size_t>(-1);
  const PhysicsBody* body = nullptr;  // the body that carries it; with one it pairs with all
  uint64_t reparents_seen = 0;        // Runtime::reparentCount when `body` was last checked
  ColliderProxy* next_here = nullptr;  // the next collider in the world on the same transform
  // The shape in world units, as the exact ray tests take it.
  Vector3 position;
  Quaternion rotation;
  Vector3 half_extents;  // box
  float radius = 0.0f;
  float half_length = 0.0f;  // capsule core segment
  Vector3 built_scale{-1.0f, -1.0f, -1.0f};
  bool shape_dirty = true;
  // A component on its object or its body's object hears contacts (Component::hearsContacts).
  // Pairs where neither side is heard are never made: nobody would hear their news.
  bool heard = false;
  std::vector<uint64_t> pair_keys;  // its pairs as of the last step (some may have ended since)
  // Its pairs in Bullet's pair cache (candidates, touching or not).
  struct Edge {
    btBroadphaseProxy* other;
    size_t back;  // this edge's place in the other side's list
  };
  std::vector<Edge> edges;
};

namespace {

// A ray longer than this is cut: nothing in a park lies that far.
constexpr float kMaxRayLength = 1.0e5f;
constexpr float kBroadphasePrediction = 1.0f;

btVector3 Bt(Vector3 v) { return {v.x, v.y, v.z}; }
Vector3 Fg(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion Bt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }

Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

ColliderProxy* ProxyOf(const btCollisionObject* object) {
  return object ? static_cast<ColliderProxy*>(object->getUserPointer()) : nullptr;
}
ColliderProxy* ProxyOf(const btBroadphaseProxy* proxy) {
  return ProxyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

bool InMask(const ColliderProxy* p, int32_t mask) {
  return p && LayerMask::Contains(mask, p->collider->gameObject()->layer());
}

uint64_t PairKey(uint32_t a, uint32_t b) {
  if (a > b) std::swap(a, b);
  return (static_cast<uint64_t>(a) << 32) | b;
}

// Builds the Bullet shape for the collider's geometry at the given world scale.
void BuildShape(ColliderProxy& p, Vector3 scale) {
  const ColliderGeometry& g = p.collider->geometry();
  switch (g.shape) {
    case ColliderShape::Box: {
      p.half_extents = Abs(Vector3::Scale(g.size, scale)) * 0.5f;
      auto box = std::make_unique<btBoxShape>(Bt(p.half_extents));
      const float smallest = std::min({p.half_extents.x, p.half_extents.y, p.half_extents.z});
      box->setMargin(std::min(box->getMargin(), 0.2f * smallest));
      p.shape = std::move(box);
      break;
    }
    case ColliderShape::Sphere:
      p.radius = std::fabs(g.radius) * std::max({scale.x, scale.y, scale.z});
      p.shape = std::make_unique<btSphereShape>(p.radius);
      break;
    case ColliderShape::Capsule: {
      const int axis = std::clamp(g.direction, 0, 2);
      const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
      p.radius = std::fabs(g.radius) * across;
      const float height = std::fabs(g.height) * scale[axis];
      p.half_length = std::max(0.0f, height * 0.5f - p.radius);
      const float core = 2.0f * p.half_length;
      if (axis == 0) {
        p.shape = std::make_unique<btCapsuleShapeX>(p.radius, core);
      } else if (axis == 2) {
        p.shape = std::make_unique<btCapsuleShapeZ>(p.radius, core);
      } else {
        p.shape = std::make_unique<btCapsuleShape>(p.radius, core);
      }
      break;
    }
  }
  p.built_scale = scale;
  p.shape_dirty = false;
}

bool GroupsMeet(const btBroadphaseProxy* a, const btBroadphaseProxy* b) {
  return (a->m_collisionFilterGroup & b->m_collisionFilterMask) &&
         (b->m_collisionFilterGroup & a->m_collisionFilterMask);
}

// Whether two colliders in the world may pair: never within one object or one body, and only
// where somebody hears the pair's news.
bool MayPair(const ColliderProxy& a, const ColliderProxy& b) {
  if (a.collider->gameObject() == b.collider->gameObject()) return false;
  if (a.body && a.body == b.body) return false;
  return a.heard || b.heard;
}

struct PairFilter final : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
    if (!GroupsMeet(a, b)) return false;
    const ColliderProxy* pa = ProxyOf(a);
    const ColliderProxy* pb = ProxyOf(b);
    if (!pa || !pb) return true;  // a query object
    return MayPair(*pa, *pb);
  }
};

// Bullet's hashed pair cache, with each collider's pairs listed on its proxy: a collider that
// leaves the world drops its own pairs instead of Bullet scanning every pair in the world
// (twice) for each one, which made a burst of removals quadratic.
class IndexedPairCache final : public btHashedOverlappingPairCache {
 public:
  btBroadphasePair* addOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b) override {
    const int before = getNumOverlappingPairs();
    btBroadphasePair* pair = btHashedOverlappingPairCache::addOverlappingPair(a, b);
    if (getNumOverlappingPairs() != before) Link(a, b);
    return pair;
  }

  void* removeOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b,
                              btDispatcher* dispatcher) override {
    const int before = getNumOverlappingPairs();
    void* info = btHashedOverlappingPairCache::removeOverlappingPair(a, b, dispatcher);
    if (getNumOverlappingPairs() != before) Unlink(a, b);
    return info;
  }

  void removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy,
                                             btDispatcher* dispatcher) override {
    ColliderProxy* p = ProxyOf(proxy);
    if (!p || foreign_) {
      btHashedOverlappingPairCache::removeOverlappingPairsContainingProxy(proxy, dispatcher);
      return;
    }
    while (!p->edges.empty()) {
      btBroadphaseProxy* other = p->edges.back().other;
      const size_t before = p->edges.size();
      removeOverlappingPair(proxy, other, dispatcher);
      if (p->edges.size() == before) Unlink(proxy, other);  // no such pair left: drop the edge
    }
  }

  void cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override {
    ColliderProxy* p = ProxyOf(proxy);
    if (!p || foreign_) {
      btHashedOverlappingPairCache::cleanProxyFromPairs(proxy, dispatcher);
      return;
    }
    for (const ColliderProxy::Edge& e : p->edges)
      if (btBroadphasePair* pair = findPair(proxy, e.other)) cleanOverlappingPair(*pair, dispatcher);
  }

 private:
  void Link(btBroadphaseProxy* a, btBroadphaseProxy* b) {
    ColliderProxy* pa = ProxyOf(a);
    ColliderProxy* pb = ProxyOf(b);
    if (!pa || !pb) {
      foreign_ = true;  // a pair with an object of no collider: back to Bullet's own scans
      return;
    }
    pa->edges.push_back({b, pb->edges.size()});
    pb->edges.push_back({a, pa->edges.size() - 1});
  }

  void Unlink(btBroadphaseProxy* a, btBroadphaseProxy* b) {
    ColliderProxy* pa = ProxyOf(a);
    ColliderProxy* pb = ProxyOf(b);
    if (!pa || !pb) return;
    if (pa->edges.size() > pb->edges.size()) {  // search the shorter list
      std::swap(pa, pb);
      std::swap(a, b);
    }
    for (size_t i = 0; i < pa->edges.size(); ++i) {
      if (pa->edges[i].other != b) continue;
      const size_t j = pa->edges[i].back;
      Drop(*pa, i);
      Drop(*pb, j);
      return;
    }
  }

  // Takes edge i off the proxy's list, moving its last edge into the gap.
  static void Drop(ColliderProxy& p, size_t i) {
    const size_t last = p.edges.size() - 1;
    if (i != last) {
      p.edges[i] = p.edges[last];
      ProxyOf(p.edges[i].other)->edges[p.edges[i].back].back = i;
    }
    p.edges.pop_back();
  }

  bool foreign_ = false;
};

// A pair of colliders touching as of the last step, under the key of their entry ids.
struct PairRecord {
  uint64_t key = 0;
  Ref<Collider> a;  // the side that entered the world first
  Ref<Collider> b;
  bool trigger = false;
  bool ended = false;  // one side left the world since
};

// A pair found touching in this step.
struct Touch {
  uint64_t key;
  ColliderProxy* a;
  ColliderProxy* b;
};

enum class EventKind { Enter, Stay, Exit, CollisionEnter };

struct ContactEvent {
  EventKind kind;
  Ref<Collider> self;
  Ref<Collider> other;
};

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

struct PhysicsWorld::Impl {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  IndexedPairCache pair_cache;
  btDbvtBroadphase broadphase{&pair_cache};
  btCollisionWorld world{&dispatcher, &broadphase, &config};
  PairFilter filter;

  std::vector<ColliderProxy*> proxies;
  // The first collider in the world on each transform that has one (the rest follow next_here).
  std::unordered_map<const Transform*, ColliderProxy*> by_transform;
  // Added since the last sync. They enter the broadphase at the next one, where they stand
  // then: a template's colliders wake where it was made (often the origin) and are moved into
  // place at once, and inserting them there would pair each with every collider made before.
  std::vector<ColliderProxy*> waiting;
  uint32_t next_id = 1;
  std::vector<PairRecord> pairs;  // by key
  std::vector<ContactEvent> events;
  bool dispatching = false;
  // Kept from step to step, so that a step allocates nothing once they have grown.
  std::vector<Touch> touches;
  std::vector<PairRecord> next_pairs;
  std::vector<uint64_t> keys;
  std::vector<Collider*> leaving;

  Impl() {
    world.getPairCache()->setOverlapFilterCallback(&filter);
    world.setForceUpdateAllAabbs(false);
    // A moving collider's box in the broadphase reaches ahead along its motion by this share of
    // its size, so that a walker re-files its box every few steps instead of every step. Only
    // the candidate pairs grow; the narrow phase decides what touches.
    broadphase.setVelocityPrediction(kBroadphasePrediction);
  }

  static bool Heard(const GameObject& go) {
    for (const auto& c : go.components())
      if (c->hearsContacts() && !c->IsDestroying()) return true;
    return false;
  }

  void Pose(ColliderProxy& p) {
    Transform* t = p.collider->transform();
    const Vector3 scale = Abs(t->worldScale());
    if (p.shape_dirty || !(scale == p.built_scale)) {
      BuildShape(p, scale);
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
    const uint64_t reparents = t->gameObject()->runtime()->reparentCount();
    if (p.reparents_seen != reparents && p.collider->attachedBody() != p.body) {
      Reinsert(p);  // moved under another body, or out from under one
    } else {
      p.reparents_seen = reparents;
      world.updateSingleAabb(&p.object);
    }
  }

  void Insert(ColliderProxy& p) {
    p.body = p.collider->attachedBody();
    p.reparents_seen = p.collider->gameObject()->runtime()->reparentCount();
    p.heard = Heard(*p.collider->gameObject()) || (p.body && Heard(*p.body->gameObject()));
    const bool moving = p.body != nullptr;
    const int group = moving ? btBroadphaseProxy::DefaultFilter : btBroadphaseProxy::StaticFilter;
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

  void Reinsert(ColliderProxy& p) {
    if (!p.object.getBroadphaseHandle()) return;  // still waiting: it enters as it is then
    const bool was_heard = p.heard;
    world.removeCollisionObject(&p.object);
    Insert(p);
    if (!was_heard && p.heard) AdoptTouching(p);
  }

  // A collider that nobody heard is heard from now on. The pairs it had went untracked: those
  // touching now count as begun earlier, so they go on without a new enter.
  void AdoptTouching(ColliderProxy& p) {
    struct Callback final : btCollisionWorld::ContactResultCallback {
      ColliderProxy* self;
      std::vector<ColliderProxy*> found;
      bool needsCollision(btBroadphaseProxy* proxy) const override {
        const ColliderProxy* other = ProxyOf(proxy);
        return other && other != self && GroupsMeet(self->object.getBroadphaseHandle(), proxy) &&
               MayPair(*self, *other);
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

  std::vector<PairRecord>::iterator FindPair(uint64_t key) {
    return std::lower_bound(pairs.begin(), pairs.end(), key,
                            [](const PairRecord& r, uint64_t k) { return r.key < k; });
  }

  void InsertWaiting() {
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

  // Bullet files boxes one by one and keeps its trees in shape a little each step; after a
  // large batch (a level loading, a pile made at once) a tree is rebuilt whole, which also
  // serves queries better than any order of filing. Still boxes move to the second tree a few
  // steps after they entered, so its growth counts too. A rebuild follows growth by a share of
  // the tree's size, so its cost per box stays constant.
  void RebuildTreesAfterGrowth() {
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
  static constexpr int kRebuildGrowth = 64;
  // Below this many boxes the rebuild pairs boxes by search, which costs the cube of them.
  static constexpr int kBottomUpLeaves = 16;
  int leaves_at_rebuild[2] = {0, 0};  // moving and still trees
  static constexpr size_t kInsertRun = 16;

  // A step near the golden share of n with no factor in common with it: k * stride % n visits
  // every place once, each far from the last.
  static size_t ScatterStride(size_t n) {
    if (n < 3) return 1;
    size_t stride = static_cast<size_t>(static_cast<double>(n) * 0.6180339887);
    while (std::gcd(stride, n) != 1) ++stride;
    return stride;
  }

  void StopWaiting(ColliderProxy& p) {
    waiting[p.waiting_index] = waiting.back();
    waiting[p.waiting_index]->waiting_index = p.waiting_index;
    waiting.pop_back();
    p.waiting_index = ColliderProxy::kNotWaiting;
  }

  // Ray against one proxy; true with the world distance and normal on a hit.
  static bool RayTest(const ColliderProxy& p, Vector3 origin, Vector3 dir, ray_shapes::Hit& hit) {
    const Quaternion inv = Quaternion::Inverse(p.rotation);
    const Vector3 o = inv * (origin - p.position);
    const Vector3 d = inv * dir;
    bool ok = false;
    switch (p.collider->geometry().shape) {
      case ColliderShape::Box:
        ok = ray_shapes::Box(o, d, p.half_extents, hit);
        break;
      case ColliderShape::Sphere:
        ok = ray_shapes::Sphere(o, d, Vector3::zero(), p.radius, hit);
        break;
      case ColliderShape::Capsule:
        ok = ray_shapes::Capsule(o, d, std::clamp(p.collider->geometry().direction, 0, 2),
                                 p.half_length, p.radius, hit);
        break;
    }
    if (ok) hit.normal = p.rotation * hit.normal;
    return ok;
  }

  // Calls `fn(proxy, hit)` for every collider in the mask that the ray hits within `length`.
  template <typename Fn>
  void CastRay(Vector3 origin, Vector3 dir, float length, int32_t mask, Fn&& fn) {
    struct Callback final : btBroadphaseRayCallback {
      Vector3 origin, dir;
      float length;
      int32_t mask;
      Fn* fn;
      bool process(const btBroadphaseProxy* proxy) override {
        const ColliderProxy* p = ProxyOf(proxy);
        if (!InMask(p, mask)) return true;
        ray_shapes::Hit hit;
        if (RayTest(*p, origin, dir, hit) && hit.distance <= length) (*fn)(*p, hit);
        return true;
      }
    } cb;
    cb.origin = origin;
    cb.dir = dir;
    cb.length = length;
    cb.mask = mask;
    cb.fn = &fn;
    const btVector3 from = Bt(origin), to = Bt(origin + dir * length);
    for (int i = 0; i < 3; ++i) {
      cb.m_rayDirectionInverse[i] = dir[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / dir[i];
      cb.m_signs[i] = cb.m_rayDirectionInverse[i] < 0.0f;
    }
    cb.m_lambda_max = length;
    broadphase.rayTest(from, to, cb);
  }

  // Colliders in the mask that overlap the query shape at the given pose, in entry order.
  std::vector<Collider*> Overlap(btCollisionShape& shape, Vector3 position, Quaternion rotation,
                                 int32_t mask) {
    btCollisionObject query;
    query.setCollisionShape(&shape);
    query.setWorldTransform(btTransform(Bt(rotation), Bt(position)));
    struct Callback final : btCollisionWorld::ContactResultCallback {
      const btCollisionObject* query;
      int32_t mask;
      std::vector<ColliderProxy*> found;
      bool needsCollision(btBroadphaseProxy* proxy) const override {
        return InMask(ProxyOf(proxy), mask);
      }
      btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                               const btCollisionObjectWrapper* w1, int, int) override {
        if (cp.getDistance() > 0.0f) return 0.0f;
        const btCollisionObject* other =
            w0->getCollisionObject() == query ? w1->getCollisionObject() : w0->getCollisionObject();
        if (ColliderProxy* p = ProxyOf(other))
          if (std::find(found.begin(), found.end(), p) == found.end()) found.push_back(p);
        return 0.0f;
      }
    } cb;
    cb.query = &query;
    cb.mask = mask;
    world.contactTest(&query, cb);
    std::sort(cb.found.begin(), cb.found.end(),
              [](const ColliderProxy* a, const ColliderProxy* b) { return a->id < b->id; });
    std::vector<Collider*> out;
    out.reserve(cb.found.size());
    for (ColliderProxy* p : cb.found) out.push_back(p->collider);
    return out;
  }

  void Queue(EventKind kind, Collider* a, Collider* b) {
    events.push_back({kind, Ref<Collider>(a), Ref<Collider>(b)});
    events.push_back({kind, Ref<Collider>(b), Ref<Collider>(a)});
  }

  // Hands the queued events to the components of each side; events queued meanwhile (a callback
  // disabling a collider) are handed out in the same pass.
  void Dispatch(Runtime& runtime) {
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
  void EndPairs(const ColliderProxy& p) {
    keys.assign(p.pair_keys.begin(), p.pair_keys.end());
    std::sort(keys.begin(), keys.end());
    for (uint64_t key : keys) {
      const auto it = FindPair(key);
      if (it == pairs.end() || it->key != key || it->ended) continue;  // ended when its other side left
      if (it->trigger && it->a && it->b) Queue(EventKind::Exit, it->a.get(), it->b.get());
      it->ended = true;
    }
  }

  // Finds this step's overlaps and queues what changed.
  void Detect() {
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
    for (ColliderProxy* p : proxies) p->pair_keys.clear();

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
};

Transform* RayHit::transform() const { return collider ? collider->transform() : nullptr; }

PhysicsWorld::PhysicsWorld(Runtime& runtime) : runtime_(runtime), impl_(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() {
  for (ColliderProxy* p : impl_->proxies) {
    if (p->object.getBroadphaseHandle()) impl_->world.removeCollisionObject(&p->object);
    p->collider->proxy_ = nullptr;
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
  ColliderProxy*& here = impl_->by_transform[c.transform()];
  ColliderProxy** end = &here;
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
  }
  c.transform()->RemoveMoveWatch();
  const auto here = impl_->by_transform.find(c.transform());
  ColliderProxy** link = &here->second;
  while (*link != p) link = &(*link)->next_here;
  *link = p->next_here;
  if (!here->second) impl_->by_transform.erase(here);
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

void PhysicsWorld::SyncTransforms() {
  runtime_.DrainMovedTransforms([this](Transform& t) {
    const auto here = impl_->by_transform.find(&t);
    if (here == impl_->by_transform.end()) return;
    for (ColliderProxy* p = here->second; p; p = p->next_here)
      if (p->waiting_index == ColliderProxy::kNotWaiting) impl_->Pose(*p);
  });
  impl_->InsertWaiting();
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

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int32_t layerMask,
                           RayHit* hit) {
  const Vector3 dir = direction.normalized();
  if (dir == Vector3::zero() || !(maxDistance > 0.0f)) return false;
  SyncTransforms();
  const float length = std::min(maxDistance, kMaxRayLength);
  const ColliderProxy* best = nullptr;
  ray_shapes::Hit best_hit;
  best_hit.distance = std::numeric_limits<float>::infinity();
  impl_->CastRay(origin, dir, length, layerMask,
                 [&](const ColliderProxy& p, const ray_shapes::Hit& h) {
                   if (h.distance < best_hit.distance ||
                       (h.distance == best_hit.distance && p.id < best->id)) {
                     best = &p;
                     best_hit = h;
                   }
                 });
  if (!best) return false;
  if (hit)
    *hit = {origin + dir * best_hit.distance, best_hit.normal, best_hit.distance, best->collider};
  return true;
}

std::vector<RayHit> PhysicsWorld::RaycastEvery(Vector3 origin, Vector3 direction,
                                                 float maxDistance, int32_t layerMask) {
  std::vector<RayHit> hits;
  const Vector3 dir = direction.normalized();
  if (dir == Vector3::zero() || !(maxDistance > 0.0f)) return hits;
  SyncTransforms();
  std::vector<std::pair<uint32_t, RayHit>> found;
  impl_->CastRay(
      origin, dir, std::min(maxDistance, kMaxRayLength), layerMask,
      [&](const ColliderProxy& p, const ray_shapes::Hit& h) {
        found.push_back({p.id, {origin + dir * h.distance, h.normal, h.distance, p.collider}});
      });
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
    return a.second.distance != b.second.distance ? a.second.distance < b.second.distance
                                                  : a.first < b.first;
  });
  hits.reserve(found.size());
  for (auto& f : found) hits.push_back(f.second);
  return hits;
}

bool PhysicsWorld::SegmentCast(Vector3 start, Vector3 end, int32_t layerMask, RayHit* hit) {
  const Vector3 d = end - start;
  return Raycast(start, d, d.magnitude(), layerMask, hit);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vector3 center, float radius,
                                                   int32_t layerMask) {
  SyncTransforms();
  btSphereShape shape(std::fabs(radius));
  return impl_->Overlap(shape, center, Quaternion::identity(), layerMask);
}

std::vector<Collider*> PhysicsWorld::OverlapBox(Vector3 center, Vector3 halfExtents,
                                                Quaternion orientation, int32_t layerMask) {
  SyncTransforms();
  const Vector3 h = Abs(halfExtents);
  btBoxShape shape(Bt(h));
  shape.setMargin(std::min(shape.getMargin(), 0.2f * std::min({h.x, h.y, h.z})));
  return impl_->Overlap(shape, center, orientation, layerMask);
}

std::vector<Collider*> PhysicsWorld::OverlapCapsule(Vector3 point0, Vector3 point1, float radius,
                                                    int32_t layerMask) {
  SyncTransforms();
  const Vector3 axis = point1 - point0;
  const float length = axis.magnitude();
  btCapsuleShape shape(std::fabs(radius), length);
  const Quaternion turn =
      length > 0.0f ? Quaternion::RotationBetween(Vector3::up(), axis) : Quaternion::identity();
  return impl_->Overlap(shape, (point0 + point1) * 0.5f, turn, layerMask);
}

bool PhysicsWorld::CheckCapsule(Vector3 point0, Vector3 point1, float radius, int32_t layerMask) {
  return !OverlapCapsule(point0, point1, radius, layerMask).empty();
}

std::vector<RayHit> PhysicsWorld::ColliderCast(const Collider& collider, Vector3 direction,
                                                   float maxDistance, int32_t layerMask,
                                                   size_t maxHits) {
  std::vector<RayHit> hits;
  const Vector3 dir = direction.normalized();
  SyncTransforms();
  const ColliderProxy* self = collider.proxy_;
  if (!self || dir == Vector3::zero() || !(maxDistance > 0.0f) || maxHits == 0) return hits;
  const float length = std::min(maxDistance, kMaxRayLength);
  struct Callback final : btCollisionWorld::ConvexResultCallback {
    const ColliderProxy* self;
    const PhysicsBody* body;
    int32_t mask;
    std::vector<std::pair<float, RayHit>> found;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      const ColliderProxy* p = ProxyOf(proxy);
      if (!InMask(p, mask) || p == self) return false;
      if (p->collider->gameObject() == self->collider->gameObject()) return false;
      return !body || p->collider->attachedBody() != body;
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool inWorld) override {
      const ColliderProxy* p = ProxyOf(r.m_hitCollisionObject);
      Vector3 normal = Fg(r.m_hitNormalLocal);
      if (!inWorld) normal = p->rotation * normal;
      found.push_back({r.m_hitFraction, {Fg(r.m_hitPointLocal), normal, 0.0f, p->collider}});
      return 1.0f;  // keep every hit, not only the nearest
    }
  } cb;
  cb.self = self;
  cb.body = collider.attachedBody();
  cb.mask = layerMask;
  const btTransform from = self->object.getWorldTransform();
  btTransform to = from;
  to.setOrigin(from.getOrigin() + Bt(dir * length));
  impl_->world.convexSweepTest(self->shape.get(), from, to, cb);
  std::stable_sort(cb.found.begin(), cb.found.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [fraction, hit] : cb.found) {
    if (hits.size() == maxHits) break;
    hit.distance = fraction * length;
    hits.push_back(hit);
  }
  return hits;
}

}  // namespace fg
