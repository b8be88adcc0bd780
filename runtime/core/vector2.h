/*
 * Two-component float vector arithmetic, passed by value and header-only apart from the text form.
 * Lengths, angles and steps all build on the squared length, and the near-zero cases return a
 * fixed result instead of dividing. The == operator tolerates small differences, so code that
 * needs exact identity uses Equals.
 */
#pragma once
#include <cmath>
#include <string>

#include "runtime/core/math.h"

namespace fg {

struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vector2() = default;
  constexpr Vector2(float vx, float vy) : x(vx), y(vy) {}

  static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
  static constexpr Vector2 one() { return {1.0f, 1.0f}; }
  static constexpr Vector2 up() { return {0.0f, 1.0f}; }
  static constexpr Vector2 down() { return {0.0f, -1.0f}; }
  static constexpr Vector2 left() { return {-1.0f, 0.0f}; }
  static constexpr Vector2 right() { return {1.0f, 0.0f}; }

  float squaredLength() const { return x * x + y * y; }
  float magnitude() const { return std::sqrt(x * x + y * y); }
  // Zero for vectors no longer than 0.00001.
  Vector2 normalized() const {
    // The length is taken once and tested before dividing, so a zero vector gives zero, not NaN.
    float m = magnitude();
    return m > 1e-05f ? Vector2(x / m, y / m) : zero();
  }
  void Normalize() { *this = normalized(); }

  static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vector2 a, Vector2 b) { return Vector2(a.x - b.x, a.y - b.y).magnitude(); }
  static Vector2 Lerp(Vector2 a, Vector2 b, float t) {
    // Limits t to the unit range, so the result stays between a and b; LerpUnbounded extrapolates
    // instead.
    t = math::ClampUnit(t);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  }
  static Vector2 LerpUnbounded(Vector2 a, Vector2 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  }
  // Moves at most maxDelta along the straight line and lands exactly on the target once it is in
  // reach. A negative maxDelta moves away from the target.
  static Vector2 StepToward(Vector2 current, Vector2 target, float maxDelta) {
    Vector2 d(target.x - current.x, target.y - current.y);
    float sq = d.squaredLength();
    // Comparing squares avoids the root when the target is in reach, and the zero test keeps the
    // division below from 0 / 0.
    if (sq == 0.0f || (maxDelta >= 0.0f && sq <= maxDelta * maxDelta)) return target;
    float m = std::sqrt(sq);
    // From (0, 0) toward (3, 4) by 2: the squared distance 25 exceeds 4, m is 5, and the result is
    // (1.2, 1.6).
    return {current.x + d.x / m * maxDelta, current.y + d.y / m * maxDelta};
  }
  // Unsigned angle in degrees, [0, 180]; 0 when either vector is (nearly) zero.
  static float Angle(Vector2 from, Vector2 to) {
    float denom = std::sqrt(from.squaredLength() * to.squaredLength());
    if (denom < 1e-15f) return 0.0f;
    // Rounding can push the cosine of parallel vectors just past 1, where acos would return NaN.
    float dot = math::Clamp(Dot(from, to) / denom, -1.0f, 1.0f);
    return std::acos(dot) * math::kRadToDeg;
  }
  static Vector2 Max(Vector2 a, Vector2 b) { return {std::max(a.x, b.x), std::max(a.y, b.y)}; }
  static Vector2 Min(Vector2 a, Vector2 b) { return {std::min(a.x, b.x), std::min(a.y, b.y)}; }

  Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  Vector2 operator-() const { return {-x, -y}; }
  Vector2 operator*(float s) const { return {x * s, y * s}; }
  Vector2 operator/(float s) const { return {x / s, y / s}; }
  Vector2& operator+=(Vector2 o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  Vector2& operator-=(Vector2 o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  Vector2& operator*=(float s) {
    x *= s;
    y *= s;
    return *this;
  }
  // Approximate equality: the squared distance is below 1e-10 (0.00001 apart).
  bool operator==(Vector2 o) const { return (*this - o).squaredLength() < 9.99999944e-11f; }
  // Negates the tolerant comparison, so vectors that differ only by rounding are not reported as
  // different.
  bool operator!=(Vector2 o) const { return !(*this == o); }
  // Exact component-wise equality.
  bool Equals(Vector2 o) const { return x == o.x && y == o.y; }

  std::string ToString() const;
};

inline Vector2 operator*(float s, Vector2 v) { return v * s; }

}  // namespace fg
