/*
 * Holds an object at an offset from its target and sleeps while neither moves. Each update hook
 * calls Follow only if UpdateType names it, while LateUpdate also tries Rest for every kind.
 * Follow records the positions and offset it left behind; Rest compares them with the present ones
 * and sleeps only when they match.
 */
#include "game_floor/lock_pos.h"

#include <cstring>

#include "runtime/resources/fields.h"
#include "runtime/scene/runtime.h"

namespace fg {

namespace {
// Comparing bits makes a NaN equal to an identical NaN, which == would not, so a NaN position can
// still count as unmoved.
bool SameBits(Vector3 a, Vector3 b) { return std::memcmp(&a, &b, sizeof(Vector3)) == 0; }
}  // namespace

void LockPos::computeOffsetWithTarget() {
  GameObject* t = target.get();
  if (!t) return;
  // At (3, 0, 1) with the target at (1, 0, 1) the offset is (2, 0, 0).
  offset = IsLocalLockPos ? transform()->localPosition() - t->transform()->localPosition()
                          : transform()->position() - t->transform()->position();
}

void LockPos::Update() {
  if (UpdateType == kEveryFrame) Follow();
}

void LockPos::FixedUpdate() {
  if (UpdateType == kEveryPhysicsStep) Follow();
}

void LockPos::LateUpdate() {
  if (UpdateType == kAfterFrame) Follow();
  // After the frame's last hook: nothing more to do until either end moves.
  Rest();
}

void LockPos::Follow() {
  GameObject* t = target.get();
  if (!t) {
    Destroy(this);
    return;
  }
  Transform* self = transform();
  const Vector3 from = IsLocalLockPos ? t->transform()->localPosition() : t->transform()->position();
  const Vector3 at = IsLocalLockPos ? self->localPosition() : self->position();
  // Neither end moved since the last follow: nothing to do.
  if (SameBits(from, followed_from_) && SameBits(at, followed_at_) && SameBits(offset, followed_offset_))
    return;
  if (IsLocalLockPos)
    self->set_localPosition(from + offset);
  else
    self->set_position(from + offset);
  followed_from_ = from;
  // The position is read back because under a parent it may differ in its last bits from the value
  // set, and the bitwise test would then see a move each time.
  followed_at_ = IsLocalLockPos ? self->localPosition() : self->position();
  followed_offset_ = offset;
}

void LockPos::Rest() {
  GameObject* t = target.get();
  if (!t || IsDestroying()) return;
  // Something moved since the last follow (it comes at the next physics step, say): stay up.
  const Vector3 from = IsLocalLockPos ? t->transform()->localPosition() : t->transform()->position();
  const Vector3 at = IsLocalLockPos ? transform()->localPosition() : transform()->position();
  if (!SameBits(from, followed_from_) || !SameBits(at, followed_at_) ||
      !SameBits(offset, followed_offset_))
    return;
  // Wakers are registered once per target; a changed target drops the old pair first, so the
  // former one no longer wakes this component.
  if (watched_.get() != t) {
    Unwatch();
    t->transform()->AddMoveWaker(this);
    transform()->AddMoveWaker(this);
    watched_ = t;
  }
  SleepHooks();
}

void LockPos::Unwatch() {
  if (GameObject* w = watched_.get()) w->transform()->RemoveMoveWaker(this);
  transform()->RemoveMoveWaker(this);
  watched_.Reset();
}

// Both transforms hold a pointer to this component while it is watched, so it is withdrawn before
// the component goes.
void LockPos::OnDestroy() { Unwatch(); }

void LockPos::VisitFields(FieldVisitor& v) {
  FG_FIELD(v, IsLocalLockPos);
  FG_FIELD(v, target);
  FG_FIELD(v, UpdateType);
  FG_FIELD(v, offset);
}

}  // namespace fg
