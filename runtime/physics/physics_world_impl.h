#pragma once
// The inside of PhysicsWorld, shared by the files that make it up:
//   physics_world.cpp     membership of colliders and bodies, the step
//   collider_filing.cpp   colliders entering, posed in and leaving Bullet's broadphase
//   contact_dispatch.cpp  which pairs touch, and the news of it handed to components
//   physics_queries.cpp   rays, overlaps and sweeps
// Internal to the physics world.
#include <btBulletCollisionCommon.h>

#include <cstdint>
#include <vector>

#include "runtime/core/ref.h"
#include "runtime/physics/collider_proxy.h"
#include "runtime/physics/pair_cache.h"
#include "runtime/physics/physics_world.h"
#include "runtime/physics/ray_shapes.h"
#include "runtime/physics/vertical_ray_index.h"

namespace fg {

namespace phys {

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

}  // namespace phys

struct PhysicsWorld::Impl {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  phys::IndexedPairCache pair_cache;
  btDbvtBroadphase broadphase{&pair_cache};
  btCollisionWorld world{&dispatcher, &broadphase, &config};
  phys::PairFilter filter;

  Runtime& runtime;
  std::vector<ColliderProxy*> proxies;
  // Added since the last sync. They enter the broadphase at the next one, where they stand
  // then: a template's colliders wake where it was made (often the origin) and are moved into
  // place at once, and inserting them there would pair each with every collider made before.
  std::vector<ColliderProxy*> waiting;
  uint32_t next_id = 1;
  std::vector<phys::PairRecord> pairs;  // by key
  std::vector<phys::ContactEvent> events;
  bool dispatching = false;
  // Kept from step to step, so that a step allocates nothing once they have grown.
  std::vector<phys::Touch> touches;
  std::vector<phys::PairRecord> next_pairs;
  std::vector<uint64_t> keys;
  std::vector<Collider*> leaving;
  int leaves_at_rebuild[2] = {0, 0};  // moving and still trees
  // Rays straight up or down against a few masks, and what they cost to keep (CastRay).
  struct VerticalIndex {
    VerticalRayIndex index;
    uint64_t served = 0;      // rays since its last build
    bool judged = true;       // whether that build was weighed once it was undone
    uint32_t wasted = 0;      // builds in a row undone before they paid
    uint64_t walks_left = 0;  // rays that walk the broadphase before it is built again
  };
  std::vector<VerticalIndex> vertical;
  bool index_vertical_rays = true;
  uint64_t layer_changes_seen = 0;  // Runtime::layerChanges at their last check

  explicit Impl(Runtime& r);

  // A component on the object hears contacts.
  static bool Heard(const GameObject& go);

  // ---- filing (collider_filing.cpp) ----
  // Moves the proxy's Bullet object to its collider's pose, rebuilding the shape if needed.
  void Pose(ColliderProxy& p);
  void Insert(ColliderProxy& p);
  void Reinsert(ColliderProxy& p);
  void InsertWaiting();
  void RebuildTreesAfterGrowth();
  void StopWaiting(ColliderProxy& p);

  // ---- contacts (contact_dispatch.cpp) ----
  void AdoptTouching(ColliderProxy& p);
  std::vector<phys::PairRecord>::iterator FindPair(uint64_t key);
  void Queue(phys::EventKind kind, Collider* a, Collider* b);
  void Dispatch(Runtime& runtime);
  void EndPairs(const ColliderProxy& p);
  void Detect();

  // ---- queries (physics_queries.cpp) ----
  // The collider's box changed, or it came or went: the vertical-ray indexes holding its mask
  // are built again when next asked.
  void Unindex(const ColliderProxy& p);
  // The index for rays of that mask, up to date; null where walking the broadphase costs less
  // (its colliders move about as often as rays come).
  const VerticalRayIndex* VerticalIndexFor(int32_t mask);
  static bool RayTest(const ColliderProxy& p, Vector3 origin, Vector3 dir, ray_shapes::Hit& hit);
  template <typename Fn>
  void CastRay(Vector3 origin, Vector3 dir, float length, int32_t mask, Fn&& fn);
  std::vector<Collider*> Overlap(btCollisionShape& shape, Vector3 position, Quaternion rotation,
                                 int32_t mask);
};

}  // namespace fg
