// Rays, overlaps and sweeps against the colliders where their transforms are now.
#include <algorithm>
#include <cmath>
#include <limits>

#include "runtime/physics/physics_body.h"
#include "runtime/physics/physics_world_impl.h"

namespace fg {
namespace {

using phys::Abs;
using phys::Bt;
using phys::Fg;
using phys::InMask;
using phys::ProxyOf;

// A ray longer than this is cut: nothing in a park lies that far.
constexpr float kMaxRayLength = 1.0e5f;

}  // namespace

// Tests one collider exactly by moving the ray into its local space, where the shape is centred
// and aligned with the axes. Rotation and translation keep lengths, so the hit distance holds in
// world space unchanged and only the normal has to be turned back.
bool PhysicsWorld::Impl::RayTest(const ColliderProxy& p, Vector3 origin, Vector3 dir,
                                 ray_shapes::Hit& hit) {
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
      // Keeps the capsule's axis number within x, y and z, whatever the geometry holds.
      ok = ray_shapes::Capsule(o, d, std::clamp(p.collider->geometry().direction, 0, 2),
                               p.half_length, p.radius, hit);
      break;
  }
  if (ok) hit.normal = p.rotation * hit.normal;
  return ok;
}

// Drops the built state of each vertical index whose mask includes this collider's layer; indexes
// of other masks stay usable.
void PhysicsWorld::Impl::Unindex(const ColliderProxy& p) {
  for (VerticalIndex& v : vertical)
    if (InMask(&p, v.index.mask())) v.index.Invalidate();
}

// Returns the index for this mask, building it if needed, or null when the caller should walk the
// broadphase instead. The result is meant for immediate use, since a later call may grow the
// vector that holds the indexes.
const VerticalRayIndex* PhysicsWorld::Impl::VerticalIndexFor(int32_t mask) {
  // A few masks are indexed, the first ones asked for; rays of any other walk the broadphase.
  constexpr size_t kIndexedMasks = 4;
  // A build pays once it serves this many rays. One undone sooner (its colliders move between
  // rays) makes the rays walk the broadphase for a while, twice as long after each such build
  // up to a limit, so that building costs little beside the rays however often they move.
  constexpr uint64_t kRaysPerBuild = 4;
  constexpr uint32_t kMaxWastedShift = 10;
  // A changed layer can move a collider into or out of any mask, so every index is rebuilt before
  // it is used again.
  if (runtime.layerChanges() != layer_changes_seen) {
    layer_changes_seen = runtime.layerChanges();
    for (VerticalIndex& v : vertical) v.index.Invalidate();
  }
  auto it = std::find_if(vertical.begin(), vertical.end(),
                         [mask](const VerticalIndex& v) { return v.index.mask() == mask; });
  if (it == vertical.end()) {
    if (vertical.size() == kIndexedMasks) return nullptr;
    it = vertical.insert(vertical.end(), VerticalIndex{VerticalRayIndex(mask)});
  }
  VerticalIndex& v = *it;
  if (!v.index.built()) {
    // Each build is judged once, by the first ray that finds it undone. Fewer than 4 rays served
    // counts as wasted: the first waste in a row costs 2 walks, the second 4, and so on up to
    // 1024. A build that served enough resets the count.
    if (!v.judged) {
      v.judged = true;
      if (v.served < kRaysPerBuild) {
        v.wasted = std::min(v.wasted + 1, kMaxWastedShift);
        v.walks_left = uint64_t{1} << v.wasted;
      } else {
        v.wasted = 0;
      }
    }
    if (v.walks_left > 0) {
      --v.walks_left;
      return nullptr;
    }
    std::vector<ColliderProxy*> in_mask;
    // Colliders without a broadphase handle are left out, as a broadphase walk would not find them
    // either.
    for (ColliderProxy* p : proxies)
      if (p->object.getBroadphaseHandle() && InMask(p, mask)) in_mask.push_back(p);
    v.index.Build(in_mask);
    v.served = 0;
    v.judged = false;
  }
  // Counts the ray that caused the build too.
  ++v.served;
  return &v.index;
}

// Calls `fn(proxy, hit)` for every collider in the mask that the ray hits within `length`.
template <typename Fn>
void PhysicsWorld::Impl::CastRay(Vector3 origin, Vector3 dir, float length, int32_t mask, Fn&& fn) {
  // The final check for both search paths. Index and broadphase only offer candidates by their
  // boxes, so layer, exact shape and length are tested here. Candidates come in no promised order,
  // which is why callers compare or sort the hits.
  auto test = [&](const ColliderProxy* p) {
    if (!InMask(p, mask)) return;
    ray_shapes::Hit hit;
    if (RayTest(*p, origin, dir, hit) && hit.distance <= length) fn(*p, hit);
  };
  const Vector3 end = origin + dir * length;
  // Straight up or down: only the boxes over the ray's point can hold a hit (each box holds its
  // shape), whichever way they are found.
  if (dir.x == 0.0f && dir.z == 0.0f && index_vertical_rays)
    if (const VerticalRayIndex* index = VerticalIndexFor(mask)) {
      // The height range is ordered because the end lies below the origin for a downward ray and
      // above it for an upward one.
      index->ForEachOver(origin.x, origin.z, std::min(origin.y, end.y), std::max(origin.y, end.y),
                         [&](const ColliderProxy& p) { test(&p); });
      return;
    }
  struct Callback final : btBroadphaseRayCallback {
    decltype(test)* fn;
    bool process(const btBroadphaseProxy* proxy) override {
      (*fn)(ProxyOf(proxy));
      return true;
    }
  } cb;
  cb.fn = &test;
  const btVector3 from = Bt(origin), to = Bt(end);
  // Bullet's box test multiplies by the inverse direction and uses the signs to choose the near
  // side on each axis. A zero component gets a huge number instead of a division by zero. For
  // direction (0.6, -0.8, 0) the inverses are about 1.67, -1.25 and the huge value, with signs 0,
  // 1, 0.
  for (int i = 0; i < 3; ++i) {
    cb.m_rayDirectionInverse[i] = dir[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / dir[i];
    cb.m_signs[i] = cb.m_rayDirectionInverse[i] < 0.0f;
  }
  cb.m_lambda_max = length;
  broadphase.rayTest(from, to, cb);
}

// Colliders in the mask that overlap the query shape at the given pose, in entry order.
std::vector<Collider*> PhysicsWorld::Impl::Overlap(btCollisionShape& shape, Vector3 position,
                                                   Quaternion rotation, int32_t mask) {
  // A temporary object that is never added to the world; contactTest pairs it with the world's
  // colliders for this call only.
  btCollisionObject query;
  query.setCollisionShape(&shape);
  query.setWorldTransform(btTransform(Bt(rotation), Bt(position)));
  struct Callback final : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* query;
    int32_t mask;
    std::vector<ColliderProxy*> found;
    // Replaces Bullet's own group and mask check, so the layer mask alone decides what is tested.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      return InMask(ProxyOf(proxy), mask);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
      // Bullet also reports near misses inside the contact margin, with a positive distance.
      // Touching, at exactly 0, counts as overlap.
      if (cp.getDistance() > 0.0f) return 0.0f;
      // Bullet may pass the query as either of the two objects, so the collider is whichever one
      // is not the query.
      const btCollisionObject* other =
          w0->getCollisionObject() == query ? w1->getCollisionObject() : w0->getCollisionObject();
      // One collider can yield several contact points, but is listed once.
      if (ColliderProxy* p = ProxyOf(other))
        if (std::find(found.begin(), found.end(), p) == found.end()) found.push_back(p);
      return 0.0f;
    }
  } cb;
  cb.query = &query;
  cb.mask = mask;
  world.contactTest(&query, cb);
  // Bullet's reporting order depends on its internal trees; sorting by id makes the result
  // repeatable.
  std::sort(cb.found.begin(), cb.found.end(),
            [](const ColliderProxy* a, const ColliderProxy* b) { return a->id < b->id; });
  std::vector<Collider*> out;
  out.reserve(cb.found.size());
  for (ColliderProxy* p : cb.found) out.push_back(p->collider);
  return out;
}

// When off, vertical rays walk the broadphase like any others; the exact test stays the same, so
// this changes cost and not hits.
void PhysicsWorld::set_indexesVerticalRays(bool value) { impl_->index_vertical_rays = value; }

Transform* RayHit::transform() const { return collider ? collider->transform() : nullptr; }

// Keeps the nearest hit, and the lower collider id when two are equally near, so the answer does
// not depend on the order of candidates.
bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int32_t layerMask,
                           RayHit* hit) {
  const Vector3 dir = direction.normalized();
  // Written as a negation so that a NaN distance is refused along with zero and negative ones.
  if (dir == Vector3::zero() || !(maxDistance > 0.0f)) return false;
  SyncTransforms();
  const float length = std::min(maxDistance, kMaxRayLength);
  const ColliderProxy* best = nullptr;
  ray_shapes::Hit best_hit;
  best_hit.distance = std::numeric_limits<float>::infinity();
  impl_->CastRay(origin, dir, length, layerMask,
                 [&](const ColliderProxy& p, const ray_shapes::Hit& h) {
                   // The starting distance is infinite and every reported one is finite, so the
                   // first hit wins on the left side and best is set before its id is read.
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

std::vector<RayHit> PhysicsWorld::RaycastEvery(Vector3 origin, Vector3 direction, float maxDistance,
                                               int32_t layerMask) {
  std::vector<RayHit> hits;
  const Vector3 dir = direction.normalized();
  if (dir == Vector3::zero() || !(maxDistance > 0.0f)) return hits;
  SyncTransforms();
  // The id travels beside each hit only to break ties in the sort.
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

// The raw difference is enough, since Raycast normalizes it. From (0, 0, 0) to (0, 3, 4) the ray
// is 5 long, and a hit exactly at the end still counts.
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
  // Limits the collision margin to a fifth of the thinnest half extent, so a thin box is not
  // mostly margin: with 0.1 the margin is at most 0.02.
  shape.setMargin(std::min(shape.getMargin(), 0.2f * std::min({h.x, h.y, h.z})));
  return impl_->Overlap(shape, center, orientation, layerMask);
}

std::vector<Collider*> PhysicsWorld::OverlapCapsule(Vector3 point0, Vector3 point1, float radius,
                                                    int32_t layerMask) {
  SyncTransforms();
  const Vector3 axis = point1 - point0;
  const float length = axis.magnitude();
  // Bullet's capsule stands along y and its height is the distance between the end centres,
  // without the caps.
  btCapsuleShape shape(std::fabs(radius), length);
  // Coinciding points leave no axis to turn to; the shape is then a plain sphere and needs no
  // rotation.
  const Quaternion turn =
      length > 0.0f ? Quaternion::RotationBetween(Vector3::up(), axis) : Quaternion::identity();
  return impl_->Overlap(shape, (point0 + point1) * 0.5f, turn, layerMask);
}

bool PhysicsWorld::CheckCapsule(Vector3 point0, Vector3 point1, float radius, int32_t layerMask) {
  return !OverlapCapsule(point0, point1, radius, layerMask).empty();
}

// Sweeps the collider's own shape from its present pose and returns up to maxHits hits, nearest
// first. A collider without a proxy gives an empty list.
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
    // Skips the swept collider, others on the same object and, when it belongs to a body, all
    // colliders of that body, so a moving thing does not hit its own parts.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      const ColliderProxy* p = ProxyOf(proxy);
      if (!InMask(p, mask) || p == self) return false;
      if (p->collider->gameObject() == self->collider->gameObject()) return false;
      return !body || p->collider->attachedBody() != body;
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool inWorld) override {
      const ColliderProxy* p = ProxyOf(r.m_hitCollisionObject);
      Vector3 normal = Fg(r.m_hitNormalLocal);
      // A normal reported in the hit object's local space is turned into world space.
      if (!inWorld) normal = p->rotation * normal;
      // The distance is only a placeholder here; it is filled in after sorting.
      found.push_back({r.m_hitFraction, {Fg(r.m_hitPointLocal), normal, 0.0f, p->collider}});
      return 1.0f;  // keep every hit, not only the nearest
    }
  } cb;
  cb.self = self;
  cb.body = collider.attachedBody();
  cb.mask = layerMask;
  const btTransform from = self->object.getWorldTransform();
  // Only the origin changes, so the shape keeps its rotation along the whole sweep.
  btTransform to = from;
  to.setOrigin(from.getOrigin() + Bt(dir * length));
  impl_->world.convexSweepTest(self->shape.get(), from, to, cb);
  // Sorting before the cut to maxHits ensures that the hits dropped are the farthest. Equal
  // fractions keep the order in which Bullet reported them.
  std::stable_sort(cb.found.begin(), cb.found.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [fraction, hit] : cb.found) {
    if (hits.size() == maxHits) break;
    // The fraction is a share of the sweep: 0.25 of a length of 8 is a distance of 2.
    hit.distance = fraction * length;
    hits.push_back(hit);
  }
  return hits;
}

}  // namespace fg
