/*
 * Clamps, blends and steps single numbers, and supplies the factors that convert between degrees
 * and radians.
 */
#pragma once
// Scalar helpers in single precision, with the runtime's usual constants.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace fg::Mathf {

inline constexpr float PI = 3.14159274f;
inline constexpr float Deg2Rad = 0.0174532924f;
inline constexpr float Rad2Deg = 57.2957802f;
// The smallest positive float, so a non-negative value below it can only be zero.
inline constexpr float Epsilon = 1.401298e-45f;
inline constexpr float Infinity = INFINITY;

// A NaN fails both comparisons and comes back unchanged.
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline int32_t Clamp(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline float MoveTowards(float current, float target, float maxDelta) {
  // Returning the target itself prevents overshoot: from 9.5 towards 10 with maxDelta 1 the result
  // is exactly 10. A negative maxDelta moves away from the target.
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}
// Rounds halves to the even neighbour.
inline int32_t RoundToInt(float f) { return static_cast<int32_t>(std::nearbyint(f)); }

}  // namespace fg::Mathf
