#pragma once
// Which colliders Bullet may pair, and the cache that keeps its pairs. Internal to the physics
// world.
#include <btBulletCollisionCommon.h>

#include "runtime/physics/collider_proxy.h"

namespace fg::phys {

// Turns away pairs of filter groups that do not meet and pairs that MayPair refuses.
struct PairFilter final : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
};

// Bullet's hashed pair cache, with each collider's pairs listed on its proxy: a collider that
// leaves the world drops its own pairs instead of Bullet scanning every pair in the world
// (twice) for each one, which made a burst of removals quadratic.
class IndexedPairCache final : public btHashedOverlappingPairCache {
 public:
  btBroadphasePair* addOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b) override;
  void* removeOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b,
                              btDispatcher* dispatcher) override;
  void removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy,
                                             btDispatcher* dispatcher) override;
  void cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;

 private:
  void Link(btBroadphaseProxy* a, btBroadphaseProxy* b);
  void Unlink(btBroadphaseProxy* a, btBroadphaseProxy* b);
  // Takes edge i off the proxy's list, moving its last edge into the gap.
  static void Drop(ColliderProxy& p, size_t i);

  bool foreign_ = false;  // a pair with an object of no collider was made: Bullet's own scans
};

}  // namespace fg::phys
