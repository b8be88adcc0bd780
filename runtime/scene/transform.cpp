/*
 * Keeps local placement as the stored truth and treats world values as a cache rebuilt from the
 * parent chain when read. Writes push downward: SetLocal, SetParent and DetachForDestruction
 * change local fields or the parent, then call MarkDirty, which flags the subtree, queues watched
 * transforms and wakes followers. Reads pull upward: Refresh calls Recompute, which brings the
 * parent up to date first. The subtree mark joins the two: it cuts repeated marking short, and
 * Recompute clears it so the next write spreads again.
 */
#include "runtime/scene/transform.h"

#include <algorithm>
#include <cstring>

#include "runtime/core/log.h"
#include "runtime/scene/game_object.h"
#include "runtime/scene/runtime.h"

namespace fg {
namespace {
// Scale (1, 1, 1) bit for bit: multiplying or dividing by it gives back the same bits, so the
// arithmetic is skipped (most of a park is unscaled).
bool IsUnitScale(Vector3 s) { return s.x == 1.0f && s.y == 1.0f && s.z == 1.0f; }

// An axis with zero scale gives 0 instead of infinity or NaN: (4, 3, 5) by (2, 0, 1) is (2, 0, 5).
Vector3 SafeDivide(Vector3 v, Vector3 s) {
  if (IsUnitScale(s)) return v;
  return {s.x != 0.0f ? v.x / s.x : 0.0f, s.y != 0.0f ? v.y / s.y : 0.0f,
          s.z != 0.0f ? v.z / s.z : 0.0f};
}
}  // namespace

// A follower resting on this transform learns that its target is gone.
Transform::~Transform() { WakeMoveWakers(); }

template <typename V>
void Transform::SetLocal(V& field, V value) {
  // Bit for bit: the approximate == of vectors and rotations would swallow small moves.
  if (std::memcmp(&field, &value, sizeof(V)) == 0) return;
  field = value;
  // Runs after the write, so the probe sees the new local value.
  if (const auto& probe = gameObject()->runtime()->work_probe_.transformWritten) probe(*this);
  WakeMoveWakers();  // MarkDirty stops early on a subtree already marked
  MarkDirty();
}

// Two moves of a parent with no read between them walk the subtree once. Reading a child clears
// the marks on it and its ancestors, so the next move reaches it again, while siblings still
// marked end the walk at themselves.
void Transform::MarkDirty() {
  if (subtree_marked_) return;
  subtree_marked_ = true;
  dirty_ = true;
  has_changed_ = true;
  NotifyMoveWatchers();
  WakeMoveWakers();
  for (Transform* child : children_) child->MarkDirty();
}

void Transform::WakeMoveWakers() {
  if (move_wakers_)
    for (const Ref<Component>& waker : *move_wakers_)
      if (Component* c = waker.get()) c->WakeHooks();
}

void Transform::AddMoveWaker(Component* c) {
  if (!move_wakers_) move_wakers_ = std::make_unique<std::vector<Ref<Component>>>();
  // Dropping dead references here keeps the list from growing as followers come and go. A
  // component is held at most once, so one RemoveMoveWaker undoes repeated adds, unlike the
  // counted move watches.
  std::erase_if(*move_wakers_, [](const Ref<Component>& r) { return !r; });
  for (const Ref<Component>& r : *move_wakers_)
    if (r.get() == c) return;
  move_wakers_->emplace_back(c);
}

void Transform::RemoveMoveWaker(const Component* c) {
  if (move_wakers_)
    std::erase_if(*move_wakers_, [c](const Ref<Component>& r) { return !r || r.get() == c; });
}

// The queued flag is per kind, so a transform that moves ten times before a drain sits once in
// each watched queue.
void Transform::NotifyMoveWatchers() {
  for (size_t k = 0; k < kMoveWatcherKinds; ++k)
    if (move_watchers_[k] > 0 && !move_queued_[k]) {
      move_queued_[k] = true;
      gameObject()->runtime()->moved_transforms_[k].emplace_back(this);
    }
}

void Transform::Recompute() const {
  if (parent_) {
    // The parent must be current first; this recurses up to the nearest ancestor that is not
    // dirty.
    parent_->Refresh();
    if (IsUnitScale(parent_->world_scale_)) {
      world_position_ = parent_->world_position_ + parent_->world_rotation_ * local_position_;
      world_scale_ = local_scale_;
    } else {
      // With an unrotated parent at x = 10 of scale 2, a local x of 1 lands at 10 + 2 * 1 = 12.
      world_position_ =
          parent_->world_position_ +
          parent_->world_rotation_ * Vector3::Scale(parent_->world_scale_, local_position_);
      world_scale_ = Vector3::Scale(parent_->world_scale_, local_scale_);
    }
    world_rotation_ = parent_->world_rotation_ * local_rotation_;
  } else {
    world_position_ = local_position_;
    world_rotation_ = local_rotation_;
    world_scale_ = local_scale_;
  }
  dirty_ = false;
  // A marked transform is also dirty, so refreshing the parent above has already cleared the marks
  // further up.
  subtree_marked_ = false;
}

void Transform::set_position(Vector3 world) {
  SetLocal(local_position_, parent_ ? parent_->InverseTransformPoint(world) : world);
}

// World rotation is parent * local, so the local one is the parent's inverse applied from the
// left.
void Transform::set_rotation(Quaternion world) {
  SetLocal(local_rotation_, parent_ ? Quaternion::Inverse(parent_->rotation()) * world : world);
}

void Transform::SetPositionAndRotation(Vector3 world, Quaternion rot) {
  set_position(world);
  set_rotation(rot);
}

void Transform::set_localPosition(Vector3 v) { SetLocal(local_position_, v); }

void Transform::set_localRotation(Quaternion q) { SetLocal(local_rotation_, q); }

void Transform::set_localScale(Vector3 v) { SetLocal(local_scale_, v); }

Vector3 Transform::TransformPoint(Vector3 local) const {
  Refresh();
  if (IsUnitScale(world_scale_)) return world_position_ + world_rotation_ * local;
  return world_position_ + world_rotation_ * Vector3::Scale(world_scale_, local);
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  Refresh();
  // Undoes TransformPoint in reverse order: move, turn, then scale. Under a parent at x = 10 of
  // scale 2, world x 12 gives (12 - 10) / 2 = 1.
  return SafeDivide(Quaternion::Inverse(world_rotation_) * (world - world_position_), world_scale_);
}

// Multiplying the new turn on the left applies it about the world axes, on the right about the
// object's own.
void Transform::Rotate(Vector3 euler, bool relativeToWorld) {
  if (relativeToWorld) {
    set_rotation(Quaternion::Euler(euler) * rotation());
  } else {
    set_localRotation(local_rotation_ * Quaternion::Euler(euler));
  }
}

// The object both orbits and turns: half a turn about the y axis through the origin takes (1, 0,
// 0) to (-1, 0, 0) and adds the same half turn to its rotation.
void Transform::RotateAround(Vector3 point, Vector3 axis, float angleDeg) {
  Quaternion q = Quaternion::AroundAxis(angleDeg, axis);
  set_position(point + q * (position() - point));
  set_rotation(q * rotation());
}

void Transform::LookAt(Vector3 worldTarget, Vector3 worldUp) {
  Vector3 dir = worldTarget - position();
  // A target at this very position gives no direction, so the rotation stays.
  if (dir.squaredLength() > 0.0f) set_rotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::SetParent(Transform* p, bool keepWorld) {
  if (p == parent_ || gameObject()->IsDestroying()) return;
  // IsChildOf counts the transform itself. A cycle would make root() and the parent refresh run
  // without end.
  if (p && p->IsChildOf(this)) {
    Log::Error("Transform::SetParent: '" + gameObject()->name() +
               "' cannot become a child of itself or of its own descendant");
    return;
  }
  // Read before the link changes, because afterwards the same calls would derive from the new
  // parent. The reads also clear this transform's mark, so MarkDirty below does not stop here.
  const Vector3 world_pos = position();
  const Quaternion world_rot = rotation();
  const Vector3 world_scale = worldScale();
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    parent_->gameObject()->WakeLineage();
  }
  parent_ = p;
  ++gameObject()->runtime()->reparent_count_;
  if (p) {
    p->children_.push_back(this);
    p->gameObject()->WakeLineage();
  }
  if (keepWorld) {
    if (p) {
      local_position_ = p->InverseTransformPoint(world_pos);
      local_rotation_ = Quaternion::Inverse(p->rotation()) * world_rot;
      // Per axis: world scale 6 under a parent of scale 2 becomes 3, and a zero parent axis gives
      // 0.
      local_scale_ = SafeDivide(world_scale, p->worldScale());
    } else {
      local_position_ = world_pos;
      local_rotation_ = world_rot;
      local_scale_ = world_scale;
    }
  }
  // Needed even when the local values stay the same, since the world ones now come from another
  // parent. It also keeps the rule that a marked parent has marked children.
  MarkDirty();
  if (p && p->gameObject()->IsDestroying()) {
    gameObject()->runtime()->MarkDestroying(gameObject());
    return;
  }
  gameObject()->RefreshActive();
}

void Transform::DetachForDestruction() {
  if (!parent_) return;
  // Same order as in SetParent: take the world values, unlink, then store them as local ones,
  // which are equal once there is no parent.
  const Vector3 world_pos = position();
  const Quaternion world_rot = rotation();
  const Vector3 world_scale = worldScale();
  auto& siblings = parent_->children_;
  siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  parent_->gameObject()->WakeLineage();
  parent_ = nullptr;
  ++gameObject()->runtime()->reparent_count_;
  local_position_ = world_pos;
  local_rotation_ = world_rot;
  local_scale_ = world_scale;
  MarkDirty();
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* t = this;
  while (!path.empty() && t) {
    const auto slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    // Empty parts are skipped, so "a//b" finds the same as "a/b" and "/" gives this transform.
    if (part.empty()) continue;
    const Transform* next = nullptr;
    for (const Transform* child : t->children_)
      if (child->gameObject()->name() == part) {
        next = child;
        break;
      }
    t = next;
  }
  return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

int32_t Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  const auto& s = parent_->children_;
  return static_cast<int32_t>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int32_t index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::find(s.begin(), s.end(), this));
  // The range is that of the list without this transform. In [A, B, C], A moved to 1 gives [B, A,
  // C], and an index of 5 is clamped to 2, giving [B, C, A].
  index = std::clamp<int32_t>(index, 0, static_cast<int32_t>(s.size()));
  s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(static_cast<int32_t>(parent_->children_.size()));
}

void Transform::DetachChildren() {
  if (gameObject()->IsDestroying()) return;  // they die with it
  // SetParent edits children_, so a copy is walked; its references and the parent check skip
  // children that have gone or moved meanwhile. Going backwards takes them off the end of the
  // list.
  const std::vector<Ref<Transform>> children(children_.begin(), children_.end());
  for (auto it = children.rbegin(); it != children.rend(); ++it)
    if (*it && (*it)->parent_ == this) (*it)->SetParent(nullptr, true);
}

}  // namespace fg
