#include "framework/math/intersect_line.h"

#include <algorithm>
#include <cmath>

namespace fg {

bool IntersectLine::TryGetIntersectPoint(Vector3 a, Vector3 b, Vector3 c, Vector3 d,
                                         Vector3& intersectPos) {
  intersectPos = Vector3::zero();
  const Vector3 ab = b - a;
  const Vector3 cd = d - c;
  const Vector3 acCrossCd = Vector3::Cross(a - c, cd);
  // Not in one plane.
  if (std::fabs(Vector3::Dot(acCrossCd, ab)) > 0.000001f) return false;
  // Parallel.
  if (Vector3::Cross(ab, cd).squaredLength() <= 0.000001f) return false;
  // Bounding boxes apart on some axis.
  for (int i = 0; i < 3; ++i) {
    if (std::max(a[i], b[i]) < std::min(c[i], d[i]) || std::min(a[i], b[i]) > std::max(c[i], d[i]))
      return false;
  }
  // c and d on opposite sides of a-b, and a and b on opposite sides of c-d.
  if (!(Vector3::Dot(Vector3::Cross(c - a, ab), Vector3::Cross(ab, d - a)) > 0.0f)) return false;
  if (!(Vector3::Dot(acCrossCd, Vector3::Cross(cd, b - c)) > 0.0f)) return false;
  const Vector3 cdCrossAb = Vector3::Cross(cd, ab);
  const float t = Vector3::Dot(acCrossCd, cdCrossAb) / cdCrossAb.squaredLength();
  intersectPos = a + ab * t;
  return true;
}

}  // namespace fg
