#pragma once
// Crossing of two segments in space.
#include "runtime/core/vector3.h"

namespace fg {

class IntersectLine {
 public:
  // Whether the segments a-b and c-d cross; intersectPos gets the crossing point (zero when
  // they do not). Segments that only touch at an end, parallel or skew ones do not cross.
  static bool TryGetIntersectPoint(Vector3 a, Vector3 b, Vector3 c, Vector3 d,
                                   Vector3& intersectPos);
};

}  // namespace fg
