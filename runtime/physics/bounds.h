#pragma once
// An axis-aligned box in world units, by centre and full size.
#include "runtime/core/vector3.h"

namespace fg {

struct Bounds {
  Vector3 center;
  Vector3 size;

  Bounds() = default;
  Bounds(Vector3 c, Vector3 s) : center(c), size(s) {}
  Vector3 extents() const { return size * 0.5f; }
  Vector3 min() const { return center - extents(); }
  Vector3 max() const { return center + extents(); }
};

}  // namespace fg
