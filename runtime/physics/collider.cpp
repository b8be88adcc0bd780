/*
 * Keeps colliders in step with the physics world and works out their local and world boxes.
 * Enabling adds a collider to the world and disabling removes it. The shape setters write
 * geometry_ and then call GeometryChanged, which has the world reshape the collider before the
 * transform's watchers hear of it. VisitFields hands those same setters to the visitor, so a value
 * set through it takes the same path.
 */
#include "runtime/physics/collider.h"

#include <algorithm>
#include <cmath>

#include "runtime/physics/physics_body.h"
#include "runtime/physics/physics_world.h"
#include "runtime/resources/fields.h"
#include "runtime/scene/game_object.h"
#include "runtime/scene/runtime.h"

namespace fg {

Collider::~Collider() = default;

// Climbs from the collider's own transform to the root and returns the first body found, or null.
// Bodies outside the world or being destroyed are passed over, so a body further up can take their
// place.
PhysicsBody* Collider::attachedBody() const {
  for (const Transform* t = transform(); t; t = t->parent())
    for (const auto& c : t->gameObject()->components())
      if (auto* b = dynamic_cast<PhysicsBody*>(c.get()); b && b->in_world_ && !b->IsDestroying())
        return b;
  return nullptr;
}

Bounds Collider::localBox() const {
  const ColliderGeometry& g = geometry_;
  switch (g.shape) {
    case ColliderShape::Box:
      return {g.center, g.size};
    case ColliderShape::Sphere:
      return {g.center, Vector3::one() * (2.0f * g.radius)};
    case ColliderShape::Capsule: {
      Vector3 size = Vector3::one() * (2.0f * g.radius);
      // The height includes both round ends, so it counts for no less than the diameter: radius
      // 0.5 and height 2 along y give (1, 2, 1), while height 0.6 gives a cube of side 1.
      size[std::clamp(g.direction, 0, 2)] = std::max(g.height, 2.0f * g.radius);
      return {g.center, size};
    }
  }
  return {g.center, g.size};
}

Bounds Collider::bounds() const {
  const Bounds local = localBox();
  const Transform* t = transform();
  const Vector3 center = t->TransformPoint(local.center);
  // The extents of a turned, scaled box along the world axes.
  const Vector3 half = Vector3::Scale(local.extents(), t->worldScale());
  // Each half axis is turned into world space and the absolute parts are summed, which also drops
  // the sign of a negative scale. Half sizes (2, 1, 1) turned 90 degrees about y give (1, 1, 2).
  // The result encloses the turned local box, so a sphere turned by 45 degrees gets a box wider
  // than itself.
  const Quaternion r = t->rotation();
  const Vector3 ax = r * Vector3(half.x, 0.0f, 0.0f);
  const Vector3 ay = r * Vector3(0.0f, half.y, 0.0f);
  const Vector3 az = r * Vector3(0.0f, 0.0f, half.z);
  const Vector3 extent{std::fabs(ax.x) + std::fabs(ay.x) + std::fabs(az.x),
                       std::fabs(ax.y) + std::fabs(ay.y) + std::fabs(az.y),
                       std::fabs(ax.z) + std::fabs(ay.z) + std::fabs(az.z)};
  return {center, extent * 2.0f};
}

// The transform's other watchers (a navigation source reads this collider's box) hear of the
// collider coming, going and changing shape as of a move.
void Collider::OnEnable() {
  gameObject()->runtime()->system<PhysicsWorld>().Add(*this);
  transform()->NotifyMoveWatchers();
}

void Collider::OnDisable() {
  // The proxy is set only while the collider is in the world; without one there is nothing to
  // remove.
  if (proxy_) gameObject()->runtime()->system<PhysicsWorld>().Remove(*this);
  transform()->NotifyMoveWatchers();
}

// Works in any state: outside the world the new geometry is just kept for when the collider
// enters, and without an object there is no transform whose watchers could be told.
void Collider::GeometryChanged() {
  if (proxy_) gameObject()->runtime()->system<PhysicsWorld>().Reshape(*this);
  if (gameObject()) transform()->NotifyMoveWatchers();
}

void Collider::VisitFields(FieldVisitor& v) {
  // The trigger flag needs no reshape: contact detection reads it when a pair begins, and a
  // lasting pair keeps its kind.
  VisitProperty(v, "isTrigger", isTrigger(), [this](bool x) { set_isTrigger(x); });
}

void BoxCollider::set_center(Vector3 v) {
  geometry_.center = v;
  GeometryChanged();
}
void BoxCollider::set_size(Vector3 v) {
  geometry_.size = v;
  GeometryChanged();
}
void BoxCollider::VisitFields(FieldVisitor& v) {
  Collider::VisitFields(v);
  VisitProperty(v, "center", center(), [this](Vector3 x) { set_center(x); });
  VisitProperty(v, "size", size(), [this](Vector3 x) { set_size(x); });
}

void SphereCollider::set_center(Vector3 v) {
  geometry_.center = v;
  GeometryChanged();
}
void SphereCollider::set_radius(float r) {
  geometry_.radius = r;
  GeometryChanged();
}
void SphereCollider::VisitFields(FieldVisitor& v) {
  Collider::VisitFields(v);
  VisitProperty(v, "center", center(), [this](Vector3 x) { set_center(x); });
  VisitProperty(v, "radius", radius(), [this](float x) { set_radius(x); });
}

void CapsuleCollider::set_center(Vector3 v) {
  geometry_.center = v;
  GeometryChanged();
}
void CapsuleCollider::set_radius(float r) {
  geometry_.radius = r;
  GeometryChanged();
}
void CapsuleCollider::set_height(float h) {
  geometry_.height = h;
  GeometryChanged();
}
void CapsuleCollider::set_direction(int32_t axis) {
  // Clamped before storing, so direction() returns a valid axis: 5 becomes 2 and -1 becomes 0.
  geometry_.direction = std::clamp(axis, 0, 2);
  GeometryChanged();
}
void CapsuleCollider::VisitFields(FieldVisitor& v) {
  Collider::VisitFields(v);
  VisitProperty(v, "center", center(), [this](Vector3 x) { set_center(x); });
  VisitProperty(v, "radius", radius(), [this](float x) { set_radius(x); });
  VisitProperty(v, "height", height(), [this](float x) { set_height(x); });
  VisitProperty(v, "direction", direction(), [this](int32_t x) { set_direction(x); });
}

// The mesh's box is held as plain box geometry, so changes here take the same route as a
// BoxCollider's.
void MeshCollider::set_center(Vector3 v) {
  geometry_.center = v;
  GeometryChanged();
}
void MeshCollider::set_size(Vector3 v) {
  geometry_.size = v;
  GeometryChanged();
}
void MeshCollider::VisitFields(FieldVisitor& v) {
  Collider::VisitFields(v);
  VisitProperty(v, "center", center(), [this](Vector3 x) { set_center(x); });
  VisitProperty(v, "size", size(), [this](Vector3 x) { set_size(x); });
}

}  // namespace fg
