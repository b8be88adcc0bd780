/*
 * Moves an object in a straight line by a fixed step per frame. The first Update with a target
 * fixes direction and length, later ones use the length up, and OnArrived runs one frame after the
 * last step; subclasses choose the aim point, the share flown and the ending.
 */
#include "economy/ui_fly_to_target.h"

#include "framework/helpers/compment_helper.h"
#include "framework/helpers/position_helper.h"
#include "game_floor/lock_ui_to_target.h"
#include "runtime/resources/fields.h"
#include "runtime/scene/runtime.h"

namespace fg {

void StraightFlyToTarget::ResetData() {
  target.Reset();
  IsInited = false;
  NUM = 0;
  flyLength = 0.0f;
  nextFrameDestroy = false;
}

Vector3 StraightFlyToTarget::AimPoint(GameObject& vtarget) {
  return vtarget.transform()->position();
}

void StraightFlyToTarget::Update() {
  if (nextFrameDestroy) {
    OnArrived();
    return;
  }
  GameObject* goal = target.get();
  if (!goal) return;
  // Aimed once only: a target that moves afterwards is not followed until ResetData clears the
  // flag.
  if (!IsInited) {
    const Vector3 to = AimPoint(*goal) - transform()->position();
    movedir = to.normalized();
    flyLength = to.magnitude() * FlyShare();
    IsInited = true;
  }
  // The last step covers just the rest: a length of 2.5 at speed 1 moves 1, 1 and 0.5.
  if (flyLength - speed <= 0.0f) {
    transform()->Translate(movedir * flyLength);
    nextFrameDestroy = true;
  } else {
    transform()->Translate(movedir * speed);
    flyLength -= speed;
  }
}

void StraightFlyToTarget::VisitFields(FieldVisitor& v) {
  FG_FIELD(v, target);
  FG_FIELD(v, NUM);
  FG_FIELD(v, FlyStartLevel);
}

Vector3 FlyToUITarget::AimPoint(GameObject& vtarget) {
  CompmentHelper::GetOrAddCompment<LockUIToTarget>(gameObject());
  return PositionHelper::UIToWorldPos(&vtarget);
}

void FlyToUITarget::OnArrived() { Destroy(gameObject()); }

}  // namespace fg
