#pragma once
// Keeps its object at a target's position plus an offset (world positions, or local ones with
// IsLocalLockPos). Removes itself, leaving its object, once the target is gone. Between moves it
// rests: a move of the target or of its own object wakes it; a new target, offset or kind set
// while it rests takes effect at the next move, or at once after WakeHooks().
#include <cmath>
#include <cstdint>

#include "runtime/core/vector3.h"
#include "runtime/scene/game_object.h"

namespace fg {

class LockPos : public Component {
 public:
  static constexpr int32_t kEveryFrame = 1;
  static constexpr int32_t kEveryPhysicsStep = 2;
  static constexpr int32_t kAfterFrame = 3;

  bool IsLocalLockPos = false;
  Ref<GameObject> target;
  // When it follows: kEveryFrame, kEveryPhysicsStep or kAfterFrame (after all updates).
  int32_t UpdateType = kEveryFrame;
  Vector3 offset;

  // offset = own position − target position; nothing without a target.
  void computeOffsetWithTarget();
  void set_IsLateUpdate(bool value) { UpdateType = value ? kAfterFrame : kEveryFrame; }

  void Update() override;
  void FixedUpdate() override;
  void LateUpdate() override;
  void OnDestroy() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  void Follow();
  // Sleeps until the target or its own object moves.
  void Rest();
  void Unwatch();

  Ref<GameObject> watched_;  // the target whose moves wake it
  // What the last follow saw and left: the target's position, its own, and the offset. The
  // first follow always moves.
  Vector3 followed_from_{NAN, NAN, NAN};
  Vector3 followed_at_;
  Vector3 followed_offset_;
};

}  // namespace fg
