#pragma once
// Scalar constants and clamps in single precision.
#include <cmath>
#include <cstdint>

namespace fg::math {

inline constexpr float kPi = 3.14159274f;
inline constexpr float kDegToRad = 0.0174532924f;
inline constexpr float kRadToDeg = 57.2957802f;
// The smallest positive float (a denormal): below it a length is zero.
inline constexpr float kSmallestPositive = 1.401298e-45f;
inline constexpr float kInfinity = INFINITY;

inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline int32_t Clamp(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : (v > hi ? hi : v); }
// Clamped to [0, 1].
inline float ClampUnit(float v) { return Clamp(v, 0.0f, 1.0f); }
// From a to b by t, t clamped to [0, 1].
inline float Lerp(float a, float b, float t) { return a + (b - a) * ClampUnit(t); }
// Rounds halves to the even neighbour.
inline int32_t RoundHalfEven(float f) { return static_cast<int32_t>(std::nearbyint(f)); }

}  // namespace fg::math
