/*
 * Three-component float vector arithmetic, following the same conventions as the two-component
 * type it converts to and from. Interpolation, stepping and distance are composed from the
 * operators and the length functions, so a change to those reaches them too. Near-zero lengths
 * give fixed results instead of a division, and == is tolerant while Equals is exact.
 */
#pragma once
#include <cmath>
#include <string>

#include "runtime/core/math.h"
#include "runtime/core/vector2.h"

namespace fg {

struct Vector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr Vector3() = default;
  constexpr Vector3(float vx, float vy, float vz) : x(vx), y(vy), z(vz) {}
  constexpr Vector3(float vx, float vy) : x(vx), y(vy), z(0.0f) {}
  // Explicit, so a flat vector gains a z of 0 only where the caller asks for it.
  explicit constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}

  static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
  static constexpr Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
  static constexpr Vector3 down() { return {0.0f, -1.0f, 0.0f}; }
  static constexpr Vector3 left() { return {-1.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }
  static constexpr Vector3 back() { return {0.0f, 0.0f, -1.0f}; }

  // Drops z, so going to Vector2 and back loses it; explicit for that reason.
  explicit operator Vector2() const { return {x, y}; }

  float squaredLength() const { return x * x + y * y + z * z; }
  float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  // Zero for vectors no longer than 0.00001.
  Vector3 normalized() const {
    // Tested before dividing, so a vector too short to have a reliable direction becomes zero
    // instead of NaN or noise.
    float m = magnitude();
    return m > 1e-05f ? Vector3(x / m, y / m, z / m) : zero();
  }
  void Normalize() { *this = normalized(); }

  static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // Order matters: swapping the arguments negates the result. With these axes, right cross up
  // gives (0, 0, 1), which is forward. Parallel vectors give zero.
  static Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
  // Multiplies component by component and returns a vector, unlike Dot, which sums the products.
  static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static Vector3 Lerp(Vector3 a, Vector3 b, float t) {
    return LerpUnbounded(a, b, math::ClampUnit(t));
  }
  static Vector3 LerpUnbounded(Vector3 a, Vector3 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
  }
  // Moves at most maxDelta toward the target without overshooting; a negative maxDelta moves
  // directly away from it.
  static Vector3 StepToward(Vector3 current, Vector3 target, float maxDelta) {
    Vector3 d = target - current;
    float sq = d.squaredLength();
    // Returning target itself makes the arrival exact, free of rounding, and equal points never
    // reach the division by a zero length.
    if (sq == 0.0f || (maxDelta >= 0.0f && sq <= maxDelta * maxDelta)) return target;
    float m = std::sqrt(sq);
    // From (1, 0, 0) toward (1, 0, 10) by 4: m is 10, d / m is (0, 0, 1), and the result is (1, 0,
    // 4).
    return current + d / m * maxDelta;
  }
  // Unsigned angle in degrees, [0, 180]; 0 when either vector is (nearly) zero.
  static float Angle(Vector3 from, Vector3 to) {
    float denom = std::sqrt(from.squaredLength() * to.squaredLength());
    if (denom < 1e-15f) return 0.0f;
    // Keeps a cosine that rounding pushed outside [-1, 1] within the domain of acos, which would
    // otherwise return NaN.
    float dot = math::Clamp(Dot(from, to) / denom, -1.0f, 1.0f);
    return std::acos(dot) * math::kRadToDeg;
  }
  static Vector3 Max(Vector3 a, Vector3 b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
  }
  static Vector3 Min(Vector3 a, Vector3 b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
  }

  // Index 0 is x and 1 is y; every other value, negative ones included, selects z.
  float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
  float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
  Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  Vector3 operator-() const { return {-x, -y, -z}; }
  Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vector3& operator+=(Vector3 o) {
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
  }
  Vector3& operator-=(Vector3 o) {
    x -= o.x;
    y -= o.y;
    z -= o.z;
    return *this;
  }
  Vector3& operator*=(float s) {
    x *= s;
    y *= s;
    z *= s;
    return *this;
  }
  Vector3& operator/=(float s) {
    x /= s;
    y /= s;
    z /= s;
    return *this;
  }
  // Approximate equality: the squared distance is below 1e-10 (0.00001 apart).
  bool operator==(Vector3 o) const { return (*this - o).squaredLength() < 9.99999944e-11f; }
  // Follows the tolerant ==, so a difference below its threshold counts as none; use Equals to
  // detect any change.
  bool operator!=(Vector3 o) const { return !(*this == o); }
  // Exact component-wise equality.
  bool Equals(Vector3 o) const { return x == o.x && y == o.y && z == o.z; }

  std::string ToString() const;
};

inline Vector3 operator*(float s, Vector3 v) { return v * s; }

}  // namespace fg
