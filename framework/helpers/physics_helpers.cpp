/*
 * Wraps physics queries and body nudges behind null checks. The two queries ask the physics world
 * directly, while the nudges combine a random direction with a strength given by the caller. The
 * random torque and force also go through clearConstraints first, which RandMove does not.
 */
#include "framework/helpers/physics_helpers.h"

#include "framework/math/random_helper.h"
#include "runtime/core/math.h"
#include "runtime/physics/collider.h"
#include "runtime/physics/physics.h"
#include "runtime/physics/physics_body.h"
#include "runtime/scene/game_object.h"

namespace fg {
namespace {
constexpr float kGroundRadius = 0.1f;
constexpr size_t kCastHits = 16;
}  // namespace

bool Physics3DHelper::OnGround(Vector3 pointTop, Vector3 pointBottom, int32_t mask) {
  return Physics::CheckCapsule(pointBottom, pointTop, kGroundRadius, mask);
}

bool Physics2DGameHelper::GetHitPos(const Collider* colider, Vector2 vDir, Vector2& hitPos) {
  if (!colider) return false;
  PhysicsWorld& world = colider->gameObject()->runtime()->system<PhysicsWorld>();
  const auto hits = world.ColliderCast(*colider, Vector3(vDir.x, vDir.y, 0.0f), math::kInfinity,
                                       Physics::AllLayers, kCastHits);
  // On a miss, as for a null collider, hitPos keeps the caller's old value, so check the result
  // before using it.
  if (hits.empty()) return false;
  // Taking the front entry relies on the cast listing its hits nearest first.
  hitPos = {hits.front().point.x, hits.front().point.y};
  return true;
}

void PhysicsBodyHelper::RandMove(PhysicsBody* target, float length) {
  if (target) target->AddForce(RandomHelper::GetRandDir3D() * length);
}

void PhysicsBodyHelper::clearConstraints(PhysicsBody* target) {
  if (target) target->set_constraints(BodyConstraints::None);
}

void PhysicsBodyHelper::addRandomTorque(PhysicsBody* target, float strength) {
  if (!target) return;
  // The constraints are not put back afterwards, so a body that was frozen stays free to move once
  // the torque has been applied.
  clearConstraints(target);
  target->AddTorque(RandomHelper::GetRandDir3D() * strength);
}

void PhysicsBodyHelper::addRandomForce(PhysicsBody* target, float strength) {
  if (!target) return;
  clearConstraints(target);
  target->AddForce(RandomHelper::GetRandDir3D() * strength);
}

void PhysicsBodyHelper::stopMove(PhysicsBody* target) {
  if (!target) return;
  // Read before the freeze overwrites it; otherwise the last set_constraints would leave the body
  // frozen.
  const BodyConstraints kept = target->constraints();
  target->set_constraints(BodyConstraints::FreezeAll);
  target->set_constraints(kept);
  target->set_angularVelocity(Vector3::zero());
}

}  // namespace fg
