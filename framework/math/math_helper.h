/*
 * Provides stateless arithmetic: limits, range tests, interpolation, extremes, rectangle overlap
 * and digit splitting. The vector forms apply the scalar ones to each component, and the
 * four-value extremes are built from pairs. Range tests include their ends, whereas the rectangle
 * test leaves touching edges out.
 */
#pragma once
// Scalar and vector arithmetic shared by the game.
#include <cmath>
#include <cstdint>
#include <vector>

#include "runtime/core/vector2.h"
#include "runtime/core/vector3.h"

namespace fg {

class MathHelper {
 public:
  static constexpr float Pi = 3.1415927f;
  static constexpr float HalfPi = 1.5707964f;

  static Vector3 GetVec3ABS(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
  // max is a ceiling, so the smaller value comes back: CheckMax(7, 5) is 5.
  static float CheckMax(float n, float max) { return n < max ? n : max; }
  // min is a floor, so the larger value comes back: CheckMin(3, 5) is 5.
  static float CheckMin(float n, float min) { return n > min ? n : min; }
  static bool CheckMinMaxInt(int32_t checkValue, int32_t minInclude, int32_t maxInclude) {
    return minInclude <= checkValue && checkValue <= maxInclude;
  }
  // The sum is both stored and returned. The operands are copies, so RetVec may also be one of the
  // vectors added.
  static Vector3 Vec3Add(Vector3& RetVec, Vector3 addVec1, Vector3 addVec2) {
    RetVec = addVec1 + addVec2;
    return RetVec;
  }
  static Vector3 Vec3Sub(Vector3& RetVec, Vector3 subVec1, Vector3 subVec2) {
    RetVec = subVec1 - subVec2;
    return RetVec;
  }
  // Expects low not above high; Clip(12, 0, 10) gives 10, and a NaN passes through unchanged.
  static float Clip(float n, float low, float high) {
    return n < low ? low : (n > high ? high : n);
  }
  static bool IsInClip(float n, float low, float high) { return low <= n && n <= high; }
  static Vector2 ClipVec2(Vector2 n, Vector2 min, Vector2 max) {
    return {Clip(n.x, min.x, max.x), Clip(n.y, min.y, max.y)};
  }
  static bool IsInClipVec2(Vector2 n, Vector2 min, Vector2 max) {
    return IsInClip(n.x, min.x, max.x) && IsInClip(n.y, min.y, max.y);
  }
  static void Swap(int32_t& a, int32_t& b) {
    const int32_t t = a;
    a = b;
    b = t;
  }
  // The tolerance is absolute and does not scale with the size of the values that led to x.
  static bool IsZero(float x) { return -0.000001f <= x && x <= 0.000001f; }
  static bool IsZeroVec2(Vector2 v) { return IsZero(v.x) && IsZero(v.y); }
  static bool IsZeroVec3(Vector3 v) { return IsZero(v.x) && IsZero(v.y) && IsZero(v.z); }
  // Compares exactly, without the tolerance of IsZeroVec2, so equal results reached by different
  // calculations may differ here.
  static bool IsSameVec2(Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }
  // Not clamped.
  static float Lerp(float from, float to, float step) { return from + (to - from) * step; }
  // The same formula as Lerp, so a rate beyond 1 overshoots: from 10 to 20 at 1.5 gives 25.
  static float GetRate(float from, float to, float rate) { return from + (to - from) * rate; }
  // Where `now` lies between min and max, clamped to [0, 1].
  static float GetLerpRateWithMaxMin(float min, float max, float now) {
    // The two early returns do the clamping: between 10 and 20, 25 gives 1, 5 gives 0 and 15
    // reaches the division for 0.5.
    if (now > max) return 1.0f;
    if (now < min) return 0.0f;
    return (now - min) / (max - min);
  }
  // 1 for zero as well.
  static float GetSign(float Num) { return Num >= 0.0f ? 1.0f : -1.0f; }
  // Maps [-1, 1] onto [0, 1].
  static float GetMidNum(float num) { return (num + 1.0f) * 0.5f; }
  static float GetMin(float a, float b) { return a < b ? a : b; }
  static float GetMax(float a, float b) { return a > b ? a : b; }
  static float GetMin(float a, float b, float c, float d) {
    return GetMin(GetMin(a, b), GetMin(c, d));
  }
  static float GetMax(float a, float b, float c, float d) {
    return GetMax(GetMax(a, b), GetMax(c, d));
  }
  // x and y are chosen separately, so the result need not be one of the four points; with
  // GetMaxVec2 it gives the corners of their bounding box.
  static Vector2 GetMinVec2(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    return {GetMin(a.x, b.x, c.x, d.x), GetMin(a.y, b.y, c.y, d.y)};
  }
  static Vector2 GetMaxVec2(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    return {GetMax(a.x, b.x, c.x, d.x), GetMax(a.y, b.y, c.y, d.y)};
  }

  // Crossing point of two infinite lines through the given points; (0, 0) for parallel lines.
  static Vector2 GetIntersection(Vector2 lineFirstStar, Vector2 lineFirstEnd,
                                 Vector2 lineSecondStar, Vector2 lineSecondEnd);

  // Axis-aligned rectangles overlapping with positive area; touching edges do not collide.
  static bool isCollsionWithRect(Vector2 min1, Vector2 max1, Vector2 min2, Vector2 max2) {
    // Turns corners into position and size: (1, 1) and (3, 4) become x 1, y 1, width 2, height 3.
    return isCollsionWithRect(min1.x, min1.y, max1.x - min1.x, max1.y - min1.y, min2.x, min2.y,
                              max2.x - min2.x, max2.y - min2.y);
  }
  static bool isCollsionWithRect(float x1, float y1, float w1, float h1, float x2, float y2,
                                 float w2, float h2) {
    // The intervals must overlap on both axes. With x1 0, w1 2 and x2 2, the test 2 > 2 fails, so
    // rectangles that only touch are apart.
    return x1 < x2 + w2 && x1 + w1 > x2 && y1 < y2 + h2 && y1 + h1 > y2;
  }

  // The lowest posNum decimal digits of num, lowest first (highest first when IsFromHighPos).
  static std::vector<int32_t> SpliteIntNum(int32_t num, int32_t posNum, bool IsFromHighPos);
};

}  // namespace fg
