/*
 * Converts between world units and screen pixels by a single scale, and answers questions of
 * distance, direction and containment. The two rate methods derive that scale from AppConfig, and
 * the GetPos, GetWorldPos and SetPos methods build on them, so they take no account of where the
 * camera stands. UIToWorldPos and the ConvertToWorldPos methods ask the main camera instead and
 * follow its placement. The floor-plane tests work on x and z, and GetFloorY asks physics for the
 * ground height.
 */
#include "framework/helpers/position_helper.h"

#include <algorithm>
#include <cmath>

#include "framework/helpers/app_config.h"
#include "framework/math/rotation_helper.h"
#include "runtime/physics/layer_mask.h"
#include "runtime/physics/physics.h"
#include "runtime/ui/camera.h"

namespace fg {
namespace {

constexpr float kUIRayLength = 35.0f;
constexpr float kScreenPointDepth = 10.0f;
constexpr float kFloorRayLift = 0.5f;
constexpr float kFloorRayLength = 100.0f;

}  // namespace

float PositionHelper::WorldToScreenRate() {
  return static_cast<float>(AppConfig::SCREEN_HEIGHT) / (AppConfig::CameraSize * 2.0f);
}

float PositionHelper::ScreenToWorldRate() {
  return AppConfig::CameraSize * 2.0f / static_cast<float>(AppConfig::SCREEN_HEIGHT);
}

float PositionHelper::GetFloorY(Vector3 checkpos) {
  RayHit hit;
  // The lift lets a point slightly below the floor still find it: with the floor at 0 and
  // checkpos.y at -0.4 the ray starts at 0.1 and hits. From -0.6 it starts at -0.1, already under
  // that floor.
  if (Physics::Raycast(checkpos + Vector3(0.0f, kFloorRayLift, 0.0f), Vector3::down(), hit,
                       kFloorRayLength, LayerMask::GetMask({"floor"})))
    return hit.point.y;
  return checkpos.y;
}

Vector3 PositionHelper::UIToWorldPos(GameObject* vUIOBJ) {
  Camera* cam = Camera::main();
  if (!vUIOBJ || !cam) return FarAwayPos;
  // The element's position is passed on as a screen point without any conversion, so it has to be
  // in pixels already.
  return cam->ScreenRay(vUIOBJ->transform()->position()).GetPoint(kUIRayLength);
}

bool PositionHelper::IsNeedMoveXZ(Vector3 pos1, Vector3 pos2, float dumpValue) {
  // Each axis is tested alone, so the tolerance is a square, not a circle: with dumpValue 1,
  // offsets of 0.9 and 0.9 need no move although the distance is about 1.27.
  return std::fabs(pos1.x - pos2.x) > dumpValue || std::fabs(pos1.z - pos2.z) > dumpValue;
}

bool PositionHelper::IsNeedMove(Vector3 pos1, Vector3 pos2, float dumpValue) {
  return std::fabs(pos1.x - pos2.x) > dumpValue || std::fabs(pos1.y - pos2.y) > dumpValue ||
         std::fabs(pos1.z - pos2.z) > dumpValue;
}

bool PositionHelper::IsNearXZPos(Transform* t, Vector3 pos, float sqrdistance) {
  if (!t) return false;
  const Vector3 p = t->position();
  const float dx = p.x - pos.x;
  const float dz = p.z - pos.z;
  // The limit is compared as given, so the caller squares it: pass 4 for a reach of 2 units.
  return dx * dx + dz * dz <= sqrdistance;
}

float PositionHelper::FactToRatationY(Vector3 startPos, Vector3 endPos) {
  // z takes the place of the 2D y, so a direction along +x gives 90.
  return RotationHelper::getDegreeFromZero({endPos.x - startPos.x, endPos.z - startPos.z}, true);
}

Vector2 PositionHelper::GetXZDir(Vector3 pos1, Vector3 posArrowHead) {
  return Vector2(posArrowHead.x - pos1.x, posArrowHead.z - pos1.z).normalized();
}

float PositionHelper::GetXZDistance(Vector3 pos1, Vector3 pos2) {
  return Vector2::Distance(GetXZPos(pos1), GetXZPos(pos2));
}

Vector2 PositionHelper::GetFaceDir(Transform* tras) {
  if (!tras) return Vector2::zero();
  // The angle is local, so a rotated parent does not count towards the result.
  return RotationHelper::RotateVec2(Vector2::up(), tras->localEulerAngles().z);
}

bool PositionHelper::IsAreaContainPos(Vector2 needCheckPos, Vector2 AreaMidPos, Vector2 AreaSize) {
  // A centre of (10, 10) and a size of (4, 2) give the corners (8, 9) and (12, 11).
  const Vector2 half = AreaSize * 0.5f;
  return IsMinAndMaxAreaContainPos(needCheckPos, AreaMidPos - half, AreaMidPos + half);
}

bool PositionHelper::IsMinAndMaxAreaContainPos(Vector2 needCheckPos, Vector2 vAreaMinPos,
                                               Vector2 vAreaMaxPos) {
  // The corners are not sorted: if a minimum exceeds its maximum, no point is inside.
  return needCheckPos.x >= vAreaMinPos.x && needCheckPos.x <= vAreaMaxPos.x &&
         needCheckPos.y >= vAreaMinPos.y && needCheckPos.y <= vAreaMaxPos.y;
}

float PositionHelper::GetXYAbsDistanceByPos(Vector2 pos1, Vector2 pos2) {
  return std::max(std::fabs(pos1.x - pos2.x), std::fabs(pos1.y - pos2.y));
}

void PositionHelper::SetLocalScale(Transform* tras, float scale) {
  if (tras) tras->set_localScale({scale, scale, scale});
}

bool PositionHelper::IsPosOutOfScreen(Vector2 ScreenPos) {
  // These limits are fixed and do not follow AppConfig's screen size. They are centred on (50,
  // 50), not on the origin.
  return ScreenPos.x > 840.0f || ScreenPos.x < -740.0f || ScreenPos.y > 1260.0f ||
         ScreenPos.y < -1160.0f;
}

Vector3 PositionHelper::ConvertToWorldPosVec3(float ScreenPosX, float ScreenPosY) {
  Camera* cam = Camera::main();
  if (!cam) return FarAwayPos;
  return cam->ScreenToWorld({ScreenPosX, ScreenPosY, kScreenPointDepth});
}

Vector2 PositionHelper::ConvertToWorldPos(float ScreenPosX, float ScreenPosY) {
  const Vector3 p = ConvertToWorldPosVec3(ScreenPosX, ScreenPosY);
  // Dropping z means a missing camera shows up as -999999 in both coordinates.
  return {p.x, p.y};
}

Vector2 PositionHelper::GetPos(float trasX, float trasY) {
  const float rate = WorldToScreenRate();
  // At the default rate of 150, the world point (2, -1) becomes (300, -150).
  return {trasX * rate, trasY * rate};
}

Vector2 PositionHelper::GetPos(const Transform* tras) {
  if (!tras) return Vector2::zero();
  const Vector3 p = tras->position();
  return GetPos(p.x, p.y);
}

Vector3 PositionHelper::GetWorldPos(Vector2 screenPos) {
  const float rate = ScreenToWorldRate();
  return {screenPos.x * rate, screenPos.y * rate, 0.0f};
}

Vector3 PositionHelper::GetGameMapPos(Vector3 worldPos) {
  const float rate = ScreenToWorldRate();
  // Dividing by the inverse rate scales up, as GetPos does: (2, 1) becomes about (300, 150), now
  // in pixels although the type is a Vector3.
  return {worldPos.x / rate, worldPos.y / rate, 0.0f};
}

void PositionHelper::SetPos(Transform* tras, Vector2 screenPos) {
  // This also puts the object at world z 0, unlike SetPosX and SetPosY, which keep its depth.
  if (tras) tras->set_position(GetWorldPos(screenPos));
}

void PositionHelper::SetPosX(Transform* tras, float XValue) {
  if (!tras) return;
  Vector3 p = tras->position();
  p.x = XValue * ScreenToWorldRate();
  tras->set_position(p);
}

void PositionHelper::SetPosY(Transform* tras, float YValue) {
  if (!tras) return;
  Vector3 p = tras->position();
  p.y = YValue * ScreenToWorldRate();
  tras->set_position(p);
}

float PositionHelper::GetDistance(const Transform* tras1, const Transform* tras2) {
  // A missing object gives the same 0 as two objects in one place, so a nearness test on the
  // result would pass.
  if (!tras1 || !tras2) return 0.0f;
  // The result is in pixels: objects 2 world units apart in x give 300 at the default rate, and z
  // does not count.
  return Vector2::Distance(GetPos(tras1), GetPos(tras2));
}

float PositionHelper::GetXYAbsDistance(const Transform* tras1, const Transform* tras2) {
  if (!tras1 || !tras2) return 0.0f;
  return GetXYAbsDistanceByPos(GetPos(tras1), GetPos(tras2));
}

}  // namespace fg
