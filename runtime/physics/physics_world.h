#pragma once
// The physics world of a runtime: Bullet's collision world, mirroring every enabled collider.
//
// Each physics step (Runtime's FixedStep, after all FixedUpdates):
//   1. colliders being destroyed leave the world;
//   2. non-kinematic bodies move (PhysicsBody);
//   3. moved colliders follow their transforms;
//   4. overlapping pairs are found; a pair counts when at least one side has a body, and never
//      between colliders of one body or one object; pairs that no component on either side
//      hears (Component::hearsContacts) are left out;
//   5. contacts are reported to the components of both sides: exits first, then in pair order
//      OnTriggerEnter for new volume overlaps, OnTriggerStay for every volume overlap of this
//      step (the entering step included), OnCollisionEnter for new solid contacts.
// A collider that leaves the world (disabled, deactivated, destroyed) ends its overlaps: the
// other side hears OnTriggerExit at once, or from the next step's first phase when it was
// destroyed, whichever comes first.
//
// Queries (ray, line, overlap, cast) see colliders where their transforms are now, triggers
// included, filtered by a layer mask of the colliders' objects.
#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/core/quaternion.h"
#include "runtime/core/vector3.h"
#include "runtime/scene/runtime.h"

namespace fg {

class Collider;
class GameObject;
class PhysicsBody;
class Transform;

struct RayHit {
  Vector3 point;
  Vector3 normal;
  float distance = 0.0f;
  Collider* collider = nullptr;  // valid during the calling frame
  Transform* transform() const;
};

class PhysicsWorld final : public RuntimeSystem {
 public:
  static constexpr int32_t kAllLayers = -1;

  explicit PhysicsWorld(Runtime& runtime);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  void FixedStep(float dt) override;
  void ContactHearerAdded(GameObject& object) override;

  // Rays start at `origin` and run `maxDistance` along `direction` (normalised here). A ray that
  // starts inside a collider does not hit it.
  bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, int32_t layerMask,
               RayHit* hit = nullptr);
  // Every collider on the ray, nearest first.
  std::vector<RayHit> RaycastEvery(Vector3 origin, Vector3 direction, float maxDistance,
                                   int32_t layerMask);
  bool SegmentCast(Vector3 start, Vector3 end, int32_t layerMask, RayHit* hit = nullptr);
  // Colliders that overlap the volume, in the order they entered the world.
  std::vector<Collider*> OverlapSphere(Vector3 center, float radius, int32_t layerMask);
  std::vector<Collider*> OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation,
                                    int32_t layerMask);
  std::vector<Collider*> OverlapCapsule(Vector3 point0, Vector3 point1, float radius,
                                        int32_t layerMask);
  bool CheckCapsule(Vector3 point0, Vector3 point1, float radius, int32_t layerMask);
  // Sweeps the collider's shape from where it is along `direction` and returns up to `maxHits`
  // colliders it would touch, nearest first; its own body's colliders are skipped.
  std::vector<RayHit> ColliderCast(const Collider& collider, Vector3 direction, float maxDistance,
                                   int32_t layerMask, size_t maxHits);

  // Rays straight up or down find their colliders through a grid of the mask's boxes by their
  // footprint (the default), or by walking the broadphase as other rays do: the answers are the
  // same, only the cost differs.
  void set_indexesVerticalRays(bool value);

  // Brings moved colliders up to date (steps and queries do it first).
  void SyncTransforms();
  size_t colliderCount() const;

 private:
  friend class Collider;
  friend class PhysicsBody;
  struct Impl;

  void Add(Collider& c);
  void Remove(Collider& c);
  void Reshape(Collider& c);
  void Add(PhysicsBody& b);
  void Remove(PhysicsBody& b);
  // Colliders on and below `root` change between static and moving.
  void RefreshBodies(GameObject& root);

  Runtime& runtime_;
  std::unique_ptr<Impl> impl_;
  std::vector<PhysicsBody*> bodies_;  // in the order they entered; null where one left
  size_t body_gaps_ = 0;
  const Vector3 gravity_{0.0f, -9.81f, 0.0f};
};

}  // namespace fg
