#pragma once
// Colliders: box, sphere, capsule and mesh shapes on objects, mirrored in the physics world
// while enabled and active. They follow their transform (position, rotation, scale) and report
// contacts to the components of their object (Component::OnTriggerEnter/Stay/Exit,
// OnCollisionEnter); queries pick them by their object's layer (runtime/physics/physics.h).
#include <cstdint>

#include "runtime/core/vector3.h"
#include "runtime/physics/bounds.h"
#include "runtime/scene/component.h"

namespace fg {

class PhysicsBody;
class PhysicsWorld;
struct ColliderProxy;

enum class ColliderShape : int32_t { Box = 0, Sphere = 1, Capsule = 2 };

// A collider's shape in its object's space, before the object's scale.
struct ColliderGeometry {
  ColliderShape shape = ColliderShape::Box;
  Vector3 center;
  Vector3 size = Vector3::one();  // box
  float radius = 0.5f;            // sphere, capsule
  float height = 2.0f;            // capsule, both ends included
  int32_t direction = 1;          // capsule axis: 0 x, 1 y, 2 z
};

class Collider : public Component {
 public:
  ~Collider() override;

  // A trigger is a volume: it reports overlaps and never counts as a solid contact.
  bool isTrigger() const { return is_trigger_; }
  void set_isTrigger(bool value) { is_trigger_ = value; }
  // The body that carries this collider: on its own object or the nearest ancestor.
  PhysicsBody* attachedBody() const;
  // World-space box around the collider.
  Bounds bounds() const;
  // The collider's box in its object's space (sphere and capsule: the box around them).
  Bounds localBox() const;
  const ColliderGeometry& geometry() const { return geometry_; }

  void VisitFields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  explicit Collider(ColliderShape shape) { geometry_.shape = shape; }
  // Call after changing geometry_: the world rebuilds the shape.
  void GeometryChanged();
  ColliderGeometry geometry_;

 private:
  friend class PhysicsWorld;
  ColliderProxy* proxy_ = nullptr;  // set while the collider is in the world
  bool is_trigger_ = false;
};

class BoxCollider : public Collider {
 public:
  BoxCollider() : Collider(ColliderShape::Box) {}
  Vector3 center() const { return geometry_.center; }
  void set_center(Vector3 v);
  Vector3 size() const { return geometry_.size; }
  void set_size(Vector3 v);
  void VisitFields(FieldVisitor& v) override;
};

class SphereCollider : public Collider {
 public:
  SphereCollider() : Collider(ColliderShape::Sphere) {}
  Vector3 center() const { return geometry_.center; }
  void set_center(Vector3 v);
  float radius() const { return geometry_.radius; }
  void set_radius(float r);
  void VisitFields(FieldVisitor& v) override;
};

class CapsuleCollider : public Collider {
 public:
  CapsuleCollider() : Collider(ColliderShape::Capsule) {}
  Vector3 center() const { return geometry_.center; }
  void set_center(Vector3 v);
  float radius() const { return geometry_.radius; }
  void set_radius(float r);
  float height() const { return geometry_.height; }
  void set_height(float h);
  int32_t direction() const { return geometry_.direction; }
  void set_direction(int32_t axis);
  void VisitFields(FieldVisitor& v) override;
};

// A collider for a model's mesh. The runtime has no mesh geometry, so it collides as the box of
// its mesh (`center`, `size`), which templates carry.
class MeshCollider : public Collider {
 public:
  MeshCollider() : Collider(ColliderShape::Box) {}
  Vector3 center() const { return geometry_.center; }
  void set_center(Vector3 v);
  Vector3 size() const { return geometry_.size; }
  void set_size(Vector3 v);
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace fg
