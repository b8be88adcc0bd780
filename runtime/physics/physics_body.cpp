/*
 * Gathers forces and torques between physics steps and turns them into motion in Integrate. Pushes
 * are divided by mass or inertia when they arrive, into one sum that is scaled by the step length
 * and one that is applied whole. A step updates velocity first, then moves the transform with the
 * new velocity, and empties the sums. Enabling and disabling the component enters it in the
 * physics world and takes it out.
 */
#include "runtime/physics/physics_body.h"

#include <algorithm>
#include <cmath>

#include "runtime/physics/collider.h"
#include "runtime/physics/physics_world.h"
#include "runtime/resources/fields.h"
#include "runtime/scene/game_object.h"
#include "runtime/scene/runtime.h"

namespace fg {

namespace {
void Freeze(Vector3& v, BodyConstraints c, BodyConstraints x, BodyConstraints y,
            BodyConstraints z) {
  if (HasAny(c, x)) v.x = 0.0f;
  if (HasAny(c, y)) v.y = 0.0f;
  if (HasAny(c, z)) v.z = 0.0f;
}
void FreezeMove(Vector3& v, BodyConstraints c) {
  Freeze(v, c, BodyConstraints::FreezePositionX, BodyConstraints::FreezePositionY,
         BodyConstraints::FreezePositionZ);
}
void FreezeTurn(Vector3& w, BodyConstraints c) {
  Freeze(w, c, BodyConstraints::FreezeRotationX, BodyConstraints::FreezeRotationY,
         BodyConstraints::FreezeRotationZ);
}
}  // namespace

void PhysicsBody::set_constraints(BodyConstraints c) {
  constraints_ = c;
  FreezeMove(velocity_, c);
  FreezeTurn(angular_velocity_, c);
}

void PhysicsBody::AddForce(Vector3 force, ForceMode mode) {
  switch (mode) {
    case ForceMode::Force:
      accel_ += force / mass_;
      break;
    case ForceMode::Acceleration:
      accel_ += force;
      break;
    case ForceMode::Impulse:
      kick_ += force / mass_;
      break;
    case ForceMode::VelocityChange:
      kick_ += force;
      break;
  }
}

void PhysicsBody::AddTorque(Vector3 torque, ForceMode mode) {
  switch (mode) {
    case ForceMode::Force:
      angular_accel_ += torque / Inertia();
      break;
    case ForceMode::Acceleration:
      angular_accel_ += torque;
      break;
    case ForceMode::Impulse:
      angular_kick_ += torque / Inertia();
      break;
    case ForceMode::VelocityChange:
      angular_kick_ += torque;
      break;
  }
}

// Uses 2/5 m r², where r is half the longest side of the box around all collider bounds. With no
// colliders r is 0.5, so mass 1 gives 0.1. The floor on r keeps the divisions in AddTorque away
// from zero.
float PhysicsBody::Inertia() const {
  float radius = 0.5f;
  const auto colliders = GetComponentsInChildren<Collider>();
  if (!colliders.empty()) {
    Bounds all = colliders.front()->bounds();
    Vector3 lo = all.min(), hi = all.max();
    for (const Collider* c : colliders) {
      const Bounds b = c->bounds();
      lo = Vector3::Min(lo, b.min());
      hi = Vector3::Max(hi, b.max());
    }
    const Vector3 half = (hi - lo) * 0.5f;
    radius = std::max({half.x, half.y, half.z, 1e-3f});
  }
  return 0.4f * mass_ * radius * radius;
}

void PhysicsBody::Integrate(float dt, Vector3 gravity) {
  if (isKinematic) {
    // Pushes given while kinematic are discarded, so they do not burst out when the body is
    // released.
    accel_ = kick_ = angular_accel_ = angular_kick_ = Vector3::zero();
    return;
  }
  Vector3 accel = accel_;
  if (useGravity) accel += gravity;
  velocity_ += accel * dt + kick_;
  // Clamped so that strong drag stops the body instead of reversing it: drag 60 at dt 0.02 gives 1
  // - 1.2, taken as 0.
  velocity_ *= std::max(0.0f, 1.0f - drag * dt);
  // Comes after gravity and pushes are added, and also catches velocity set directly through
  // set_velocity.
  FreezeMove(velocity_, constraints_);
  angular_velocity_ += angular_accel_ * dt + angular_kick_;
  angular_velocity_ *= std::max(0.0f, 1.0f - angularDrag * dt);
  FreezeTurn(angular_velocity_, constraints_);
  accel_ = kick_ = angular_accel_ = angular_kick_ = Vector3::zero();

  Transform* t = transform();
  if (velocity_ != Vector3::zero()) t->set_position(t->position() + velocity_ * dt);
  const float speed = angular_velocity_.magnitude();
  if (speed > 0.0f) {
    const Quaternion turn =
        Quaternion::AroundAxis(speed * dt * math::kRadToDeg, angular_velocity_ / speed);
    // Multiplying on the left turns about world axes; normalizing stops rounding errors from
    // building up over many steps.
    t->set_rotation((turn * t->rotation()).normalized());
  }
}

void PhysicsBody::VisitFields(FieldVisitor& v) {
  // Goes through the setter so that a loaded mass keeps its lower limit.
  VisitProperty(v, "mass", mass_, [this](float m) { set_mass(m); });
  FG_FIELD(v, drag);
  FG_FIELD(v, angularDrag);
  FG_FIELD(v, useGravity);
  FG_FIELD(v, isKinematic);
  VisitProperty(v, "constraints", constraints_, [this](BodyConstraints c) { set_constraints(c); });
}

void PhysicsBody::OnEnable() { gameObject()->runtime()->system<PhysicsWorld>().Add(*this); }

void PhysicsBody::OnDisable() {
  if (in_world_) gameObject()->runtime()->system<PhysicsWorld>().Remove(*this);
}

}  // namespace fg
