/*
 * Splits steering between two callbacks: Update records where a touch began and switches the walk
 * animation, while FixedUpdate reads the held pointer and moves the worker. Both check
 * FreezeMoveCD, which Update counts down, so a freeze stops steps and animation together. A
 * refused step leaves position and facing unchanged.
 */
#include "player/player_gather_move.h"

#include "game_floor/floor_landing.h"
#include "player/player_worker.h"
#include "runtime/anim/animator.h"
#include "runtime/input/input.h"
#include "runtime/resources/fields.h"
#include "runtime/scene/runtime.h"

namespace fg {

namespace {

constexpr const char* kMovingParam = "moving";
// A wall this many steps ahead already stops the worker.
constexpr int32_t kWallLookAheadSteps = 5;

}  // namespace

void playerGatherMove::Start() {
  if (!ani) ani = GetComponentInChildren<Animator>();
}

bool playerGatherMove::IsMoving() const {
  const Animator* a = ani.get();
  return a && a->GetBool(kMovingParam);
}

void playerGatherMove::SetMoving(bool moving) {
  if (Animator* a = ani.get()) a->SetBool(kMovingParam, moving);
}

void playerGatherMove::Update() {
  if (FreezeMoveCD.IsColdDown()) {
    if (Input::PointerPressed()) {
      touchStart = Input::PointerPosition();
      SetMoving(true);
    } else if (Input::PointerReleased()) {
      SetMoving(false);
    }
    return;
  }
  // Frozen: the walk stops; a finger held through the freeze walks on from its old centre.
  FreezeMoveCD.Update(Time::deltaTime());
  if (IsMoving()) SetMoving(false);
  if (FreezeMoveCD.IsColdDown() && Input::PointerHeld()) SetMoving(true);
}

void playerGatherMove::FixedUpdate() {
  if (!FreezeMoveCD.IsColdDown() || !Input::PointerHeld()) return;
  const Vector3 drag = Input::PointerPosition() - touchStart;
  // Without a drag there is no direction to normalize, so the worker stays put.
  if (drag.x == 0.0f && drag.y == 0.0f) return;
  // Screen right is world +x, screen up is world +z.
  const Vector3 n = Vector3(drag.x, drag.y, 0.0f).normalized();
  // A drag of (30, 40) gives (0.6, 0, 0.8); at step 0.3 the move is (0.18, 0, 0.24).
  const Vector3 dir(n.x, 0.0f, n.y);
  const float step = moveSpeedNow();
  const Vector3 pos = transform()->position();
  // With step 0.3 the tested points lie 0.3, 0.6 and so on up to 1.5 units ahead; a speed bonus
  // lengthens that reach.
  for (int32_t k = 1; k <= kWallLookAheadSteps; ++k)
    if (FloorLanding::IsInUpInLayer(pos + dir * step * static_cast<float>(k), "wall")) return;
  const Vector3 target = pos + dir * step;
  if (!FloorLanding::IsInUpFloor(target)) return;
  if (transform()->childCount() > 0) {
    Transform* model = transform()->GetChild(0);
    model->LookAt(model->position() + dir);
  }
  transform()->set_position(target);
}

void playerGatherMove::VisitFields(FieldVisitor& v) {
  FG_FIELD(v, moveSpeed);
  FG_FIELD(v, PlusedMoveSpeed);
  FG_FIELD(v, ani);
  FG_FIELD(v, player);
}

}  // namespace fg
