/*
 * Wraps angles into one turn, deriving the signed range from the unsigned one.
 */
#pragma once
// Angle ranges in degrees.
#include <cmath>

namespace fg {

class AngleHelper {
 public:
  // [0, 360).
  static float LimitAngleIn0_360(float angle) {
    // fmod keeps the sign, so -450 becomes -90, then 270.
    return std::fmod(std::fmod(angle, 360.0f) + 360.0f, 360.0f);
  }
  // (-180, 180].
  static float LimitAngleInNPI_PI(float angle) {
    const float a = LimitAngleIn0_360(angle);
    return a > 180.0f ? a - 360.0f : a;
  }
  // Degrees to radians.
  static float AngleToRadius(float angle) { return angle / 180.0f * 3.1415927f; }
};

}  // namespace fg
