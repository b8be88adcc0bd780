/*
 * Finds the ground with downward rays and moves the tracked transform onto it, or far below when
 * there is none. CheckFloor only decides: it hands a destination to StartLand or StartDropToSea,
 * which load landMove and raise a flag. UpdateMove then does the moving and lowers the flag once
 * landMove reports its end, so both have to be called repeatedly.
 */
#include "game_floor/floor_landing.h"

#include <cmath>

#include "runtime/physics/layer_mask.h"
#include "runtime/physics/physics.h"
#include "runtime/scene/game_object.h"
#include "runtime/scene/runtime.h"

namespace fg {

namespace {
// Rays start above the point so that a point sunk below the surface still finds it: up to 5 units
// deep for the height probe, 15 for the floor test.
constexpr float kHeightProbeLift = 5.0f;
constexpr float kFloorProbeLift = 15.0f;
constexpr float kLayerProbeLift = 500.0f;
constexpr float kProbeLength = 2000.0f;
constexpr float kLandTolerance = 0.2f;
constexpr float kSeaDepth = 50.0f;
constexpr float kSinkBelowSea = 0.5f;
constexpr float kLandSpeed = 2.0f;

int32_t FloorMask() { return LayerMask::GetMask({"floor"}); }
}  // namespace

float FloorLanding::GetFloorY(Vector3 pos) {
  const Vector3 from = pos + Vector3::up() * kHeightProbeLift;
  RayHit hit;
  if (Physics::SegmentCast(from, from + Vector3::down() * kProbeLength, hit, FloorMask()))
    return hit.point.y;
  return pos.y;
}

bool FloorLanding::IsInUpInLayer(Vector3 vpos, std::string_view vlayerName) {
  return Physics::Raycast(vpos + Vector3::up() * kLayerProbeLift, Vector3::down(), kProbeLength,
                          LayerMask::GetMask({vlayerName}));
}

bool FloorLanding::IsInUpFloor(Vector3 vpos) {
  return Physics::Raycast(vpos + Vector3::up() * kFloorProbeLift, Vector3::down(), kProbeLength,
                          FloorMask());
}

void FloorLanding::CheckFloor() {
  if (waitFrame > 0) {
    --waitFrame;
    return;
  }
  Transform* target = t.get();
  // A sink under way is not interrupted, but a glide is: a further call during one restarts it
  // from the current position toward the ground found now.
  if (IsStartDrop || !target) return;
  landPos = target->position();
  RayHit hit;
  if (Physics::Raycast(landPos + Vector3::up() * kFloorProbeLift, Vector3::down(), hit,
                       kProbeLength, FloorMask())) {
    // With ground at 1.0, an object at 1.1 stays put and only landPos takes the ground height; one
    // at 1.3 glides down.
    if (std::fabs(landPos.y - hit.point.y) > kLandTolerance) {
      StartLand(hit.point);
    } else {
      landPos.y = hit.point.y;
    }
  } else {
    StartDropToSea(target->position() + Vector3::down() * kSeaDepth);
  }
}

void FloorLanding::StartLand(Vector3 vlandPos) {
  Transform* target = t.get();
  if (!target) return;
  landMove.set_moveSpeed(kLandSpeed);
  landMove.RestartPos(target->position(), vlandPos);
  IsStartLand = true;
}

void FloorLanding::StartDropToSea(Vector3 vSeaPos) {
  Transform* target = t.get();
  if (!target) return;
  landMove.set_moveSpeed(kLandSpeed);
  // The two depths add up: CheckFloor passes a point 50 below the object, so from height 2 the
  // sink ends at -48.5.
  landMove.RestartPos(target->position(), vSeaPos + Vector3::down() * kSinkBelowSea);
  IsStartDrop = true;
}

void FloorLanding::UpdateMove() {
  Transform* target = t.get();
  if (!target || !IsNeedWaitUpdate()) return;
  landMove.MoveToNextPos(Time::timeScale());
  target->set_position(landMove.posNow);
  if (!landMove.IsMoveEnd()) return;
  if (IsStartDrop) {
    IsDropOver = true;
    IsStartDrop = false;
  } else {
    IsStartLand = false;
  }
}

Vector3 FloorLandingStatic::GetFloorPos(const Transform* t) {
  return t ? FloorLanding::GetFloorPos(t->position()) : Vector3::zero();
}

}  // namespace fg
