#pragma once
// One collider's mirror in the Bullet world, and the small conversions and pair rules the
// physics world's parts share. Internal to the physics world.
#include <btBulletCollisionCommon.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "runtime/core/quaternion.h"
#include "runtime/core/vector3.h"
#include "runtime/physics/collider.h"
#include "runtime/physics/layer_mask.h"
#include "runtime/scene/game_object.h"

namespace fg {

class PhysicsBody;
class Transform;

struct ColliderProxy {
  btCollisionObject object;
  std::unique_ptr<btConvexShape> shape;
  Collider* collider = nullptr;
  Transform* transform = nullptr;  // the collider's, which it keeps for life
  uint32_t id = 0;                 // order of entry into the world
  size_t index = 0;                // place in PhysicsWorld::Impl::proxies
  // Place in PhysicsWorld::Impl::waiting while the collider waits for its first sync to enter
  // Bullet.
  size_t waiting_index = kNotWaiting;
  static constexpr size_t kNotWaiting = static_cast<size_t>(-1);
  const PhysicsBody* body = nullptr;   // the body that carries it; with one it pairs with all
  uint64_t reparents_seen = 0;         // Runtime::reparentCount when `body` was last checked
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

namespace phys {

inline btVector3 Bt(Vector3 v) { return {v.x, v.y, v.z}; }
inline Vector3 Fg(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion Bt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }

inline Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

inline ColliderProxy* ProxyOf(const btCollisionObject* object) {
  return object ? static_cast<ColliderProxy*>(object->getUserPointer()) : nullptr;
}
inline ColliderProxy* ProxyOf(const btBroadphaseProxy* proxy) {
  return ProxyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

inline bool InMask(const ColliderProxy* p, int32_t mask) {
  return p && LayerMask::Contains(mask, p->collider->gameObject()->layer());
}

inline uint64_t PairKey(uint32_t a, uint32_t b) {
  if (a > b) std::swap(a, b);
  return (static_cast<uint64_t>(a) << 32) | b;
}

// Filter group bits of our own beside Bullet's: every collider's broadphase entry carries
// kColliderGroup, and kHeardGroup while the collider is heard, so that the pair filter turns away
// a pair that nobody hears from the two entries alone, without reading either collider. Every
// mask lets them through, so they change no GroupsMeet.
constexpr int kColliderGroup = 1 << 8;
constexpr int kHeardGroup = 1 << 9;

inline bool GroupsMeet(const btBroadphaseProxy* a, const btBroadphaseProxy* b) {
  return (a->m_collisionFilterGroup & b->m_collisionFilterMask) &&
         (b->m_collisionFilterGroup & a->m_collisionFilterMask);
}

// Whether two colliders in the world may pair: never within one object or one body, and only
// where somebody hears the pair's news.
inline bool MayPair(const ColliderProxy& a, const ColliderProxy& b) {
  if (a.collider->gameObject() == b.collider->gameObject()) return false;
  if (a.body && a.body == b.body) return false;
  return a.heard || b.heard;
}

// Builds the Bullet shape for the collider's geometry at the given world scale.
void BuildShape(ColliderProxy& p, Vector3 scale);

}  // namespace phys
}  // namespace fg
