#pragma once
// Exact ray tests against the collider shapes, in the shape's own frame (centred, unscaled
// dimensions). A ray that starts inside the shape misses it; a hit gives the distance along the
// unit direction and the outward surface normal.
#include "runtime/core/vector3.h"

namespace fg::ray_shapes {

struct Hit {
  float distance = 0.0f;
  Vector3 normal;
};

bool Box(Vector3 origin, Vector3 dir, Vector3 halfExtents, Hit& hit);
bool Sphere(Vector3 origin, Vector3 dir, Vector3 center, float radius, Hit& hit);
// A capsule around the segment from -halfLength to +halfLength on axis 0, 1 or 2.
bool Capsule(Vector3 origin, Vector3 dir, int axis, float halfLength, float radius, Hit& hit);

}  // namespace fg::ray_shapes
