/*
 * Moves its object to a target's position plus an offset, at the one tick that UpdateType selects;
 * with a value other than the three constants it never follows. An offset taken by
 * computeOffsetWithTarget keeps the gap the two objects have at the time of the call, so both must
 * be in place before it.
 */
#include "visitors/lock_pos.h"

#include "runtime/resources/component_registry.h"
#include "runtime/resources/fields.h"
#include "runtime/scene/runtime.h"

namespace fg {

FG_REGISTER_COMPONENT(LockPos);

void LockPos::computeOffsetWithTarget() {
  GameObject* t = target.get();
  if (!t) return;
  // Measured in the same space Follow writes in, so switching IsLocalLockPos later calls for a new
  // offset.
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
}

void LockPos::Follow() {
  GameObject* t = target.get();
  if (!t) {
    Destroy(this);
    return;
  }
  if (IsLocalLockPos)
    transform()->set_localPosition(t->transform()->localPosition() + offset);
  else
    transform()->set_position(t->transform()->position() + offset);
}

void LockPos::VisitFields(FieldVisitor& v) {
  FG_FIELD(v, IsLocalLockPos);
  FG_FIELD(v, target);
  FG_FIELD(v, UpdateType);
  FG_FIELD(v, offset);
}

}  // namespace fg
