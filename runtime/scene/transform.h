#pragma once
// Placement in the hierarchy. World values are derived from the parent chain and cached;
// a change marks the subtree dirty and sets hasChanged on it.
#include <memory>
#include <string_view>
#include <vector>

#include "runtime/core/quaternion.h"
#include "runtime/scene/component.h"

namespace fg {

struct ColliderProxy;

// The kinds of mirrors that watch transforms move; each drains its own queue.
enum class MoveWatcher : int32_t { Physics = 0, Navigation = 1 };
inline constexpr size_t kMoveWatcherKinds = 2;

class Transform final : public Component {
 public:
  Transform() = default;
  ~Transform() override;

  Vector3 position() const {
    Refresh();
    return world_position_;
  }
  void set_position(Vector3 world);
  Quaternion rotation() const {
    Refresh();
    return world_rotation_;
  }
  void set_rotation(Quaternion world);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void set_eulerAngles(Vector3 euler) { set_rotation(Quaternion::Euler(euler)); }
  Vector3 worldScale() const {
    Refresh();
    return world_scale_;
  }

  Vector3 localPosition() const { return local_position_; }
  void set_localPosition(Vector3 v);
  Quaternion localRotation() const { return local_rotation_; }
  void set_localRotation(Quaternion q);
  Vector3 localEulerAngles() const { return local_rotation_.eulerAngles(); }
  void set_localEulerAngles(Vector3 euler) { set_localRotation(Quaternion::Euler(euler)); }
  Vector3 localScale() const { return local_scale_; }
  void set_localScale(Vector3 v);
  void SetPositionAndRotation(Vector3 world, Quaternion rot);

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  void set_forward(Vector3 dir) { set_rotation(Quaternion::LookRotation(dir)); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
  Vector3 InverseTransformDirection(Vector3 world) const {
    return Quaternion::Inverse(rotation()) * world;
  }
  void Translate(Vector3 delta) { set_position(position() + delta); }
  // Turns by Euler angles about the object's own axes (or the world's).
  void Rotate(Vector3 euler, bool relativeToWorld = false);
  void RotateAround(Vector3 point, Vector3 axis, float angleDeg);
  void LookAt(Vector3 worldTarget, Vector3 worldUp = Vector3::up());

  Transform* parent() const { return parent_; }
  void set_parent(Transform* p) { SetParent(p, true); }
  // Moves under `p` (null: to the root), appended as its last child. With
  // `keepWorld` the world placement is kept; otherwise the local one. A dying object
  // stays where it is; one put under a dying parent dies with it.
  void SetParent(Transform* p, bool keepWorld = true);
  Transform* root();
  int32_t childCount() const { return static_cast<int32_t>(children_.size()); }
  Transform* GetChild(int32_t index) const { return children_.at(index); }
  const std::vector<Transform*>& children() const { return children_; }
  // The descendant at a path of child names "a/b/c" (first match at each level); empty
  // path gives this transform; null when missing.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform* other) const;
  int32_t GetSiblingIndex() const;
  void SetSiblingIndex(int32_t index);
  void SetAsLastSibling();
  void DetachChildren();

  bool hasChanged() const { return has_changed_; }
  void set_hasChanged(bool v) {
    has_changed_ = v;
    if (!v) Unmark();
  }

  // Mirrors of the transform elsewhere (colliders in the physics world, navigation sources)
  // watch it: while watched, its first world change after each Runtime::DrainMovedTransforms of
  // that kind of watcher queues it for the next one.
  void AddMoveWatch(MoveWatcher kind = MoveWatcher::Physics) {
    const auto k = static_cast<size_t>(kind);
    ++move_watchers_[k];
    if (!move_queued_[k]) Unmark();
  }
  void RemoveMoveWatch(MoveWatcher kind = MoveWatcher::Physics) {
    --move_watchers_[static_cast<size_t>(kind)];
  }
  // What the transform places changed without it moving (a collider's shape): queued for its
  // watchers as a move would be.
  void NotifyMoveWatchers();

  // Components woken (Component::WakeHooks) whenever this transform's world placement changes:
  // a resting follower learns that its target moved. Each is woken until removed or gone.
  void AddMoveWaker(Component* c);
  void RemoveMoveWaker(const Component* c);

 private:
  friend class GameObject;
  friend class Runtime;
  friend class PhysicsWorld;
  void MarkDirty();
  // Writes a local value; one equal to the held one (bit for bit) changes nothing, so a
  // standing object's subtree is not marked.
  template <typename V>
  void SetLocal(V& field, V value);
  void WakeMoveWakers();
  // This transform no longer fits the marked state, nor does any marked ancestor.
  void Unmark() const {
    for (const Transform* t = this; t && t->subtree_marked_; t = t->parent_)
      t->subtree_marked_ = false;
  }
  // Leaves the parent keeping the world placement, without activity changes (it is dying).
  void DetachForDestruction();
  void Refresh() const {
    if (dirty_) Recompute();
  }
  void Recompute() const;

  Vector3 local_position_;
  Quaternion local_rotation_;
  Vector3 local_scale_ = Vector3::one();
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;

  mutable Vector3 world_position_;
  mutable Quaternion world_rotation_;
  mutable Vector3 world_scale_ = Vector3::one();
  mutable bool dirty_ = false;
  // Set by MarkDirty: this transform and every one below are dirty, changed and (if watched)
  // queued, so marking it again stops here. A marked transform's children are marked too.
  mutable bool subtree_marked_ = false;
  bool has_changed_ = true;
  std::unique_ptr<std::vector<Ref<Component>>> move_wakers_;  // null until one is added
  int32_t move_watchers_[kMoveWatcherKinds] = {};
  bool move_queued_[kMoveWatcherKinds] = {};
  // The physics world's first collider on this transform (the rest follow it), found without
  // a lookup when the transform moves.
  ColliderProxy* physics_proxies_ = nullptr;
};

}  // namespace fg
