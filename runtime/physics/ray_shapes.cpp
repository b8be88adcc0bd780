/*
 * Solves each ray and shape pair in closed form, taking the nearer crossing as the hit. Capsule
 * reuses Sphere for its two ends and keeps the closest candidate. Directions must be unit length,
 * since Sphere's quadratic leaves out the squared term, and `hit` is written only when the answer
 * is true.
 */
#include "runtime/physics/ray_shapes.h"

#include <cmath>
#include <limits>

namespace fg::ray_shapes {

bool Box(Vector3 origin, Vector3 dir, Vector3 halfExtents, Hit& hit) {
  float t_enter = -std::numeric_limits<float>::infinity();
  float t_exit = std::numeric_limits<float>::infinity();
  int enter_axis = -1;
  for (int i = 0; i < 3; ++i) {
    const float o = origin[i], d = dir[i], h = halfExtents[i];
    // Parallel to this pair of faces: dividing would blow up, so the ray either stays between them
    // throughout or misses.
    if (std::fabs(d) < 1e-12f) {
      if (o < -h || o > h) return false;
      continue;
    }
    float t0 = (-h - o) / d, t1 = (h - o) / d;
    if (t0 > t1) std::swap(t0, t1);
    // The last slab entered gives the face hit. From y = 5 straight down onto half extent 1, t0
    // and t1 are 6 and 4, swapped to enter at 4.
    if (t0 > t_enter) {
      t_enter = t0;
      enter_axis = i;
    }
    if (t1 < t_exit) t_exit = t1;
    if (t_enter > t_exit) return false;
  }
  if (enter_axis < 0 || t_enter < 0.0f) return false;  // starts inside
  hit.distance = t_enter;
  hit.normal = Vector3::zero();
  hit.normal[enter_axis] = dir[enter_axis] > 0.0f ? -1.0f : 1.0f;
  return true;
}

bool Sphere(Vector3 origin, Vector3 dir, Vector3 center, float radius, Hit& hit) {
  const Vector3 o = origin - center;
  const float c = Vector3::Dot(o, o) - radius * radius;
  if (c < 0.0f) return false;  // starts inside
  const float b = Vector3::Dot(o, dir);
  const float disc = b * b - c;
  if (b > 0.0f || disc < 0.0f) return false;
  const float t = -b - std::sqrt(disc);
  // Rounding can push a start on the surface slightly negative.
  hit.distance = t < 0.0f ? 0.0f : t;
  hit.normal = radius > 0.0f ? (o + dir * hit.distance) / radius : -dir;
  return true;
}

bool Capsule(Vector3 origin, Vector3 dir, int axis, float halfLength, float radius, Hit& hit) {
  // Inside when nearer to the core segment than the radius.
  Vector3 nearest;
  nearest[axis] = std::fmax(-halfLength, std::fmin(halfLength, origin[axis]));
  if ((origin - nearest).squaredLength() < radius * radius) return false;

  bool found = false;
  Hit best;
  best.distance = std::numeric_limits<float>::infinity();
  // The side: an infinite cylinder, kept where the hit lies between the end caps.
  Vector3 o = origin, d = dir;
  o[axis] = 0.0f;
  d[axis] = 0.0f;
  // Without its axis part `d` is no longer unit length, so `a` stays in the quadratic and t still
  // measures distance along the full ray.
  const float a = Vector3::Dot(d, d);
  if (a > 1e-12f) {
    const float b = Vector3::Dot(o, d);
    const float c = Vector3::Dot(o, o) - radius * radius;
    const float disc = b * b - a * c;
    if (disc >= 0.0f) {
      const float t = (-b - std::sqrt(disc)) / a;
      const float along = origin[axis] + dir[axis] * t;
      if (t >= 0.0f && along >= -halfLength && along <= halfLength) {
        best.distance = t;
        best.normal = (o + d * t) / radius;
        found = true;
      }
    }
  }
  // Whole spheres suffice: their halves buried in the cylinder are never reached before the side.
  for (float end : {-halfLength, halfLength}) {
    Vector3 center;
    center[axis] = end;
    Hit cap;
    if (Sphere(origin, dir, center, radius, cap) && cap.distance < best.distance) {
      best = cap;
      found = true;
    }
  }
  if (found) hit = best;
  return found;
}

}  // namespace fg::ray_shapes
