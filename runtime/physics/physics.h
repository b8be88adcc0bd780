/*
 * Forwards static calls to the PhysicsWorld of the current runtime, looked up afresh on every
 * call, so nothing is stored here and a current runtime must exist. The world brings collider
 * transforms up to date before it searches, so a query sees objects moved earlier in the same
 * frame.
 */
#pragma once
// Queries of the current runtime's physics world, as game code asks them. Layer masks select
// the layers of the colliders' objects (runtime/physics/layer_mask.h).
#include <vector>

#include "runtime/core/math.h"
#include "runtime/physics/physics_world.h"

namespace fg {

class Physics {
 public:
  static constexpr int32_t AllLayers = PhysicsWorld::kAllLayers;

  static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = math::kInfinity,
                      int32_t layerMask = AllLayers) {
    return World().Raycast(origin, direction, maxDistance, layerMask);
  }
  // Fills hit only when the ray strikes something; on a miss it keeps what the caller had in it.
  static bool Raycast(Vector3 origin, Vector3 direction, RayHit& hit,
                      float maxDistance = math::kInfinity, int32_t layerMask = AllLayers) {
    return World().Raycast(origin, direction, maxDistance, layerMask, &hit);
  }
  // Hits come nearest first, and those at equal distance in the order of their collider ids.
  static std::vector<RayHit> RaycastEvery(Vector3 origin, Vector3 direction,
                                          float maxDistance = math::kInfinity,
                                          int32_t layerMask = AllLayers) {
    return World().RaycastEvery(origin, direction, maxDistance, layerMask);
  }
  // Equal end points give no direction to cast along, so the result is false.
  static bool SegmentCast(Vector3 start, Vector3 end, int32_t layerMask = AllLayers) {
    return World().SegmentCast(start, end, layerMask);
  }
  static bool SegmentCast(Vector3 start, Vector3 end, RayHit& hit, int32_t layerMask = AllLayers) {
    return World().SegmentCast(start, end, layerMask, &hit);
  }
  static std::vector<Collider*> OverlapSphere(Vector3 center, float radius,
                                              int32_t layerMask = AllLayers) {
    return World().OverlapSphere(center, radius, layerMask);
  }
  // Sizes are measured from the centre: half extents of (1, 2, 1) cover a box 2 by 4 by 2.
  static std::vector<Collider*> OverlapBox(Vector3 center, Vector3 halfExtents,
                                           Quaternion orientation = Quaternion::identity(),
                                           int32_t layerMask = AllLayers) {
    return World().OverlapBox(center, halfExtents, orientation, layerMask);
  }
  // The points are the centres of the two round ends, so the capsule reaches a radius beyond each.
  static std::vector<Collider*> OverlapCapsule(Vector3 point0, Vector3 point1, float radius,
                                               int32_t layerMask = AllLayers) {
    return World().OverlapCapsule(point0, point1, radius, layerMask);
  }
  static bool CheckCapsule(Vector3 point0, Vector3 point1, float radius,
                           int32_t layerMask = AllLayers) {
    return World().CheckCapsule(point0, point1, radius, layerMask);
  }

 private:
  static PhysicsWorld& World() { return Runtime::Current()->system<PhysicsWorld>(); }
};

}  // namespace fg
