/*
 * Builds a proxy's Bullet shape from its collider's geometry and records the same measures in
 * world units. Pose passes an absolute scale. Assigning p.shape frees the old shape, so the caller
 * must give the new one to the collision object straight away, as Pose does.
 */
#include "runtime/physics/collider_proxy.h"

#include <algorithm>

namespace fg::phys {

void BuildShape(ColliderProxy& p, Vector3 scale) {
  const ColliderGeometry& g = p.collider->geometry();
  switch (g.shape) {
    case ColliderShape::Box: {
      p.half_extents = Abs(Vector3::Scale(g.size, scale)) * 0.5f;
      auto box = std::make_unique<btBoxShape>(Bt(p.half_extents));
      const float smallest = std::min({p.half_extents.x, p.half_extents.y, p.half_extents.z});
      // Capped by the thinnest side: a half size of 0.1 allows a margin of at most 0.02.
      box->setMargin(std::min(box->getMargin(), 0.2f * smallest));
      p.shape = std::move(box);
      break;
    }
    case ColliderShape::Sphere:
      // A sphere cannot stretch, so the largest scale wins.
      p.radius = std::fabs(g.radius) * std::max({scale.x, scale.y, scale.z});
      p.shape = std::make_unique<btSphereShape>(p.radius);
      break;
    case ColliderShape::Capsule: {
      const int axis = std::clamp(g.direction, 0, 2);
      const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
      p.radius = std::fabs(g.radius) * across;
      const float height = std::fabs(g.height) * scale[axis];
      // Bullet wants the length without the round ends: radius 0.5 and height 2 leave a core of 1.
      p.half_length = std::max(0.0f, height * 0.5f - p.radius);
      const float core = 2.0f * p.half_length;
      if (axis == 0) {
        p.shape = std::make_unique<btCapsuleShapeX>(p.radius, core);
      } else if (axis == 2) {
        p.shape = std::make_unique<btCapsuleShapeZ>(p.radius, core);
      } else {
        p.shape = std::make_unique<btCapsuleShape>(p.radius, core);
      }
      break;
    }
  }
  p.built_scale = scale;
  p.shape_dirty = false;
}

}  // namespace fg::phys
