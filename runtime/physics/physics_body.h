#pragma once
// A physics body makes the colliders on its object and below it one moving thing: they report
// contacts with the rest of the world (a pair reports only when at least one side has a body) and
// never with each other.
//
// The world integrates non-kinematic bodies once per physics step: forces, torques, gravity, drag
// and the frozen axes of `constraints`. It has no contact response: a body that must rest on the
// ground is kinematic, or has its movement frozen.
#include <cstddef>
#include <cstdint>

#include "runtime/core/vector3.h"
#include "runtime/scene/component.h"

namespace fg {

enum class BodyConstraints : int32_t {
  None = 0,
  FreezePositionX = 1,
  FreezePositionY = 2,
  FreezePositionZ = 4,
  FreezeRotationX = 8,
  FreezeRotationY = 16,
  FreezeRotationZ = 32,
  FreezePosition = 7,
  FreezeRotation = 56,
  FreezeAll = 63,
};
inline BodyConstraints operator|(BodyConstraints a, BodyConstraints b) {
  return static_cast<BodyConstraints>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
inline bool HasAny(BodyConstraints set, BodyConstraints bits) {
  return (static_cast<int32_t>(set) & static_cast<int32_t>(bits)) != 0;
}

enum class ForceMode : int32_t { Force = 0, Acceleration = 1, Impulse = 2, VelocityChange = 3 };

class PhysicsBody : public Component {
 public:
  float mass() const { return mass_; }
  void set_mass(float m) { mass_ = m > 1e-7f ? m : 1e-7f; }
  float drag = 0.0f;          // velocity lost per second, as a fraction
  float angularDrag = 0.05f;  // angular velocity lost per second, as a fraction
  bool useGravity = true;
  bool isKinematic = false;  // moved by its transform only

  BodyConstraints constraints() const { return constraints_; }
  // Axes frozen by the new constraints lose their velocity at once.
  void set_constraints(BodyConstraints c);
  Vector3 velocity() const { return velocity_; }
  void set_velocity(Vector3 v) { velocity_ = v; }
  // Radians per second about the world axes.
  Vector3 angularVelocity() const { return angular_velocity_; }
  void set_angularVelocity(Vector3 w) { angular_velocity_ = w; }

  // Forces and torques act during the next physics step.
  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
  void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);

  void VisitFields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Collider;
  friend class PhysicsWorld;
  // One physics step of length dt under gravity g.
  void Integrate(float dt, Vector3 gravity);
  // Moment of inertia about every axis: a solid ball as large as the body's colliders.
  float Inertia() const;

  float mass_ = 1.0f;
  BodyConstraints constraints_ = BodyConstraints::None;
  Vector3 velocity_;
  Vector3 angular_velocity_;
  // What the next step applies, turned into accelerations and velocity changes on arrival.
  Vector3 accel_;
  Vector3 kick_;
  Vector3 angular_accel_;
  Vector3 angular_kick_;
  bool in_world_ = false;
  size_t world_index_ = 0;  // place in the world's list while in it
};

}  // namespace fg
