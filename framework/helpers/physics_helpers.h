#pragma once
// Small physics helpers: a ground check, a collider cast in the x-y plane, and nudges of
// physics bodies.
#include <cstdint>

#include "runtime/core/vector2.h"
#include "runtime/core/vector3.h"

namespace fg {

class Collider;
class PhysicsBody;

class Physics3DHelper {
 public:
  // Something of the mask overlaps the capsule of radius 0.1 from pointBottom to pointTop.
  static bool OnGround(Vector3 pointTop, Vector3 pointBottom, int32_t mask);
};

class Physics2DGameHelper {
 public:
  // Casts the collider along vDir in the x-y plane (up to 16 hits); with a hit, hitPos becomes
  // the nearest hit's point and the result is true. False for a missing collider.
  static bool GetHitPos(const Collider* colider, Vector2 vDir, Vector2& hitPos);
};

// Every operation does nothing for a missing body.
class PhysicsBodyHelper {
 public:
  // Adds the force GetRandDir3D() · length.
  static void RandMove(PhysicsBody* target, float length);
  static void clearConstraints(PhysicsBody* target);
  // Clears the constraints, then adds a torque of random direction · strength.
  static void addRandomTorque(PhysicsBody* target, float strength);
  // Clears the constraints, then adds a force of random direction · strength.
  static void addRandomForce(PhysicsBody* target, float strength);
  // Freezes everything for a moment, which stops the body, keeps its constraints and zeroes its
  // angular velocity.
  static void stopMove(PhysicsBody* target);
};

}  // namespace fg
