/*
 * Checks that turning angles into a quaternion and back keeps the rotation, above all near a pitch
 * of 90 degrees, where yaw and roll merge. One test compares rotations, the other the angles
 * themselves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "runtime/core/quaternion.h"

namespace fg {
namespace {

// Largest displacement of a unit axis between two rotations, in degrees.
float AxisErrorDeg(Quaternion a, Quaternion b) {
  float worst = 0.0f;
  for (Vector3 v : {Vector3::right(), Vector3::up(), Vector3::forward()})
    worst = std::max(worst, (a * v - b * v).magnitude());
  // For small errors the distance between two unit vectors is nearly the angle in radians.
  // Comparing turned axes also treats q and -q as the same rotation.
  return worst * math::kRadToDeg;
}

TEST(QuaternionEulerTest, RoundTripHoldsNearVerticalPitch) {
  float worst = 0.0f;
  for (float x :
       {-90.0f, -89.95f, -89.5f, -89.2f, 85.0f, 89.2f, 89.5f, 89.9f, 89.99f, 90.0f, 90.8f, 95.0f})
    for (float yaw = -180.0f; yaw <= 180.0f; yaw += 15.0f)
      for (float roll = -180.0f; roll <= 180.0f; roll += 20.0f) {
        const Quaternion q = Quaternion::Euler(x, yaw, roll);
        worst = std::max(worst, AxisErrorDeg(q, Quaternion::Euler(q.eulerAngles())));
      }
  EXPECT_LT(worst, 0.001f);
}

// Negative angles come back with 360 added: -89.5 as 270.5 and -90 as 270.
TEST(QuaternionEulerTest, ReadsBackTheAnglesItWasBuiltFrom) {
  const struct {
    Vector3 in, out;
  } cases[] = {
      {{89.5f, 30, 20}, {89.5f, 30, 20}},
      {{-89.5f, 30, 20}, {270.5f, 30, 20}},
      {{90, 30, 0}, {90, 30, 0}},  // gimbal lock: the turn stays in yaw
      {{10, -90, 45}, {10, 270, 45}},
  };
  for (const auto& c : cases) {
    const Vector3 e = Quaternion::Euler(c.in).eulerAngles();
    EXPECT_NEAR(e.x, c.out.x, 1e-3f) << c.in.ToString();
    EXPECT_NEAR(e.y, c.out.y, 1e-3f) << c.in.ToString();
    EXPECT_NEAR(e.z, c.out.z, 1e-3f) << c.in.ToString();
  }
  // EXPECT_NEAR cannot tell -0 from 0, so the sign bit is tested.
  EXPECT_FALSE(std::signbit(Quaternion::Euler(0, 30, 20).eulerAngles().x));
}

}  // namespace
}  // namespace fg
