#pragma once
// Drag steering of the park worker: the touch-down point is the centre of a virtual stick and,
// while the pointer is held, the worker walks one step per physics step towards the pointer,
// at a speed that does not depend on how far it is dragged. Steps that would run into a wall
// (within five steps ahead) or off the floor are refused. A freeze holds the worker still.
#include "framework/timers/cool_time.h"
#include "runtime/core/vector3.h"
#include "runtime/scene/game_object.h"

namespace fg {

class Animator;
class playerWorker;

class playerGatherMove : public Component {
 public:
  // Pointer position (screen pixels) at the last touch-down.
  Vector3 touchStart;
  // Base step in world units per physics step.
  float moveSpeed = 0.3f;
  // Bonus step, raised by the warehouse's level-ups.
  float PlusedMoveSpeed = 0.0f;
  // The model's animator (found among the children on the first frame); "moving" selects the
  // walk.
  Ref<Animator> ani;
  Ref<playerWorker> player;
  // Movement is possible only once this has run.
  CoolTime FreezeMoveCD{0.1f};

  float moveSpeedNow() const { return moveSpeed + PlusedMoveSpeed; }
  // Holds the worker still for `seconds` from now.
  void set_FreezeMoveTime(float seconds) { FreezeMoveCD.ResetCoolTime(seconds, 0.0f); }

  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  void SetMoving(bool moving);
  bool IsMoving() const;
};

}  // namespace fg
