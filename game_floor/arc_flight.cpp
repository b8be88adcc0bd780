/*
 * Carries an object along a sampled arc, one move per physics step. Start builds the curve at once
 * or arms the delay timer, which FixedUpdate runs down before building it; UpdateFly then chases
 * the points of BzList in turn and calls Arrive after the last. curveBuilt and flyStartIndex hold
 * the progress between steps.
 */
#include "game_floor/arc_flight.h"

#include "game_floor/bezier_utils.h"
#include "runtime/resources/fields.h"
#include "runtime/scene/game_object.h"
#include "runtime/scene/runtime.h"

namespace fg {

void ArcFlight::Start() {
  Prepare();
  // Prepare is overridable and may destroy this component; no curve is built then.
  if (IsDestroying()) return;
  if (shape_.startDelay) {
    cd.ResetCoolTime(0.01f, 0.0f);
    return;
  }
  startPos = transform()->position();
  flyStartIndex = 0;
  FlushCruve();
  curveBuilt = true;
}

void ArcFlight::FixedUpdate() {
  if (!curveBuilt) {
    if (!cd.IsColdDown()) cd.Update(Time::fixedStepTime());
    if (!cd.IsColdDown()) return;
    // The step on which the delay runs out builds the curve and does not move.
    startPos = transform()->position();
    flyStartIndex = 0;
    FlushCruve();
    curveBuilt = true;
    return;
  }
  if (flyStartIndex < kPoints) UpdateFly();
}

void ArcFlight::UpdateFly() {
  // Growth comes before the distance test: starting at 0.35 with 0.05 added, the first step is
  // 0.40 and its reach 0.80.
  moveSpeed += moveSpeedAdd;
  Transform* t = transform();
  Vector3 aim = BzList[flyStartIndex];
  if ((t->position() - aim).squaredLength() <= 4.0f * moveSpeed * moveSpeed) {
    ++flyStartIndex;
    OnPointReached();
    if (flyStartIndex >= kPoints) {
      Arrive();
      return;
    }
    // startPos and the index stay, so only the aim shifts.
    if (shape_.reaims) FlushCruve();
    aim = BzList[flyStartIndex];
  }
  t->set_position(Vector3::StepToward(t->position(), aim, moveSpeed));
}

void ArcFlight::FlushCruve() {
  const Vector3 end = EndPoint();
  const Vector3 control = Vector3::Lerp(startPos, end, 0.5f) + Vector3::up() * shape_.arcHeight;
  BezierUtils::GetBeizerList(BzList, startPos, control, end, kPoints);
}

void ArcFlight::VisitFields(FieldVisitor& v) {
  FG_FIELD(v, IsAddWoodNum);
  FG_FIELD(v, moveSpeed);
  FG_FIELD(v, moveSpeedAdd);
  FG_FIELD(v, startPos);
  FG_FIELD(v, flyStartIndex);
}

}  // namespace fg
