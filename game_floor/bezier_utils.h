#pragma once
// Quadratic Bézier arcs sampled into a fixed number of points.
#include <array>
#include <cstdint>

#include "runtime/core/vector3.h"

namespace fg {

struct BezierUtils {
  // The point at t of the quadratic curve through p0, p1 (control) and p2 (three points, in
  // spite of the name).
  static Vector3 CalculateCubicBezierPoint(float t, Vector3 p0, Vector3 p1, Vector3 p2) {
    const float u = 1.0f - t;
    return p0 * (u * u) + p1 * (2.0f * u * t) + p2 * (t * t);
  }
  // BZPos[i − 1] = the point at i / segmentNum for i = 1 .. segmentNum: the start point is left
  // out and the last entry is exactly endPoint. Writes nothing for segmentNum < 1; never writes
  // past the array.
  template <size_t N>
  static void GetBeizerList(std::array<Vector3, N>& BZPos, Vector3 startPoint, Vector3 controlPoint,
                            Vector3 endPoint, int32_t segmentNum) {
    const int32_t n = segmentNum < static_cast<int32_t>(N) ? segmentNum : static_cast<int32_t>(N);
    for (int32_t i = 1; i <= n; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(segmentNum);
      BZPos[i - 1] = CalculateCubicBezierPoint(t, startPoint, controlPoint, endPoint);
    }
  }
};

}  // namespace fg
