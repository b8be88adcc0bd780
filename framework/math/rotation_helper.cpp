/*
 * Measures angles between plane directions, turns transforms, and maps between space and the plane
 * across a chosen axis. The signed measures take an unsigned angle and add the side from a cross
 * product or the sign of x. The transform methods do nothing on a null transform, and the turning
 * ones work on local Euler angles or blend the world rotation. The axis methods share one
 * coordinate order, so a pair read by Get2DVecByAxis can be written back by Set2dPosByRotateAxis.
 */
#include "framework/math/rotation_helper.h"

#include <cmath>

#include "framework/math/math_helper.h"
#include "runtime/scene/transform.h"

namespace fg {
namespace {
// Positive when b lies counter-clockwise of a: (0, 1) and (-1, 0) give 1.
float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

Vector3 AxisVector(rotateAxis axis) {
  switch (axis) {
    case rotateAxis::y:
      return Vector3::up();
    case rotateAxis::x:
      return Vector3::right();
    // z leaves the switch for the last return, which also catches a value outside the enum.
    case rotateAxis::z:
      break;
  }
  return Vector3::forward();
}
}  // namespace

float RotationHelper::getDegreeFromZero(Vector2 Dir, bool IsClockRound) {
  if (MathHelper::IsZeroVec2(Dir)) return 0.0f;
  const float a = Vector2::Angle(Vector2::up(), Dir);
  // The sign of x tells the side of up. (-1, 0) is 90 degrees away, so clockwise it gives 270 and
  // counter-clockwise 90.
  if (IsClockRound) return Dir.x < 0.0f ? 360.0f - a : a;
  return Dir.x > 0.0f ? 360.0f - a : a;
}

float RotationHelper::VectorAngle_360(Vector2 from, Vector2 to) {
  const float a = Vector2::Angle(from, to);
  // From (0, 1) to (-1, 0) the cross product is 1, so the 90 degrees between them become 270
  // clockwise.
  return Cross(from, to) > 0.0f ? 360.0f - a : a;
}

float RotationHelper::VectorAngle_180_m180(Vector2 from, Vector2 to) {
  const float a = Vector2::Angle(from, to);
  return Cross(from, to) > 0.0f ? -a : a;
}

Vector2 RotationHelper::RotateVec2(Vector2 StartDir, float tAngel) {
  const float a = tAngel * math::kDegToRad;
  const float c = std::cos(a);
  const float s = std::sin(a);
  return {StartDir.x * c - StartDir.y * s, StartDir.x * s + StartDir.y * c};
}

void RotationHelper::LerpRotateTo(Transform* rotateOBJ, Vector3 lookPos, float LerpRate) {
  if (!rotateOBJ) return;
  const Vector3 dir = lookPos - rotateOBJ->position();
  // Looking at its own position has no direction: keep the current rotation.
  if (dir.normalized().squaredLength() == 0.0f) return;
  const Quaternion look = Quaternion::LookRotation(dir, Vector3::up());
  // The fraction applies to what is left of the turn: at 0.5, a gap of 90 degrees becomes 45, then
  // 22.5 on the next call.
  rotateOBJ->set_rotation(Quaternion::Slerp(rotateOBJ->rotation(), look, LerpRate));
}

void RotationHelper::LerpRotateYTo(Transform* rotateOBJ, Vector3 lookPos, float LerpRate) {
  if (!rotateOBJ) return;
  // At equal height the direction is level. A target straight above or below then falls on the
  // object's own position, and LerpRotateTo keeps the rotation.
  lookPos.y = rotateOBJ->position().y;
  LerpRotateTo(rotateOBJ, lookPos, LerpRate);
}

Vector3 RotationHelper::GetRotatedPos(Transform* /*setPosOBJ*/, Vector3 vPosCenter, float vAngle,
                                      float radius, Vector3 vFaceDir) {
  const Vector3 arm = Quaternion::AroundAxis(vAngle, Vector3::forward()) * Vector3::up();
  // A vFaceDir of (0, 0, 1) adds nothing; another value shifts the point and does not turn the
  // arm.
  return vPosCenter + arm * radius + (vFaceDir - Vector3::forward());
}

Vector2 RotationHelper::Get2DVecByAxis(rotateAxis axis, Vector3 pos) {
  switch (axis) {
    case rotateAxis::y:
      return {pos.x, pos.z};
    case rotateAxis::x:
      return {pos.y, pos.z};
    case rotateAxis::z:
      break;
  }
  return {pos.x, pos.y};
}

void RotationHelper::SetRotation(Transform* tra, float tAngel) {
  if (!tra) return;
  Vector3 e = tra->localEulerAngles();
  e.z = tAngel;
  tra->set_localEulerAngles(e);
}

float RotationHelper::GetlocalEulerAnglesByAxis(rotateAxis axis, Transform* tra) {
  if (!tra) return 0.0f;
  const Vector3 e = tra->localEulerAngles();
  switch (axis) {
    case rotateAxis::y:
      return e.y;
    case rotateAxis::x:
      return e.x;
    case rotateAxis::z:
      break;
  }
  return e.z;
}

void RotationHelper::RotateByAxis(Transform* tra, rotateAxis axis, float tAngel) {
  if (!tra) return;
  // The unit axis times the angle gives Euler angles: y with 30 becomes (0, 30, 0).
  tra->Rotate(AxisVector(axis) * tAngel);
}

void RotationHelper::SetRotationByAxis(rotateAxis axis, Transform* tra, float tAngel,
                                       bool clearOld) {
  if (!tra) return;
  Vector3 e = tra->localEulerAngles();
  switch (axis) {
    case rotateAxis::z:
      if (clearOld) e.x = e.y = 0.0f;
      e.z = tAngel;
      tra->set_localEulerAngles(e);
      return;
    case rotateAxis::y:
      if (clearOld) e.x = e.z = 0.0f;
      e.y = tAngel;
      tra->set_localEulerAngles(e);
      return;
    case rotateAxis::x:
      // x is reached by a relative turn, not by writing the angles: from 20 to 50 it turns by 30.
      RotateByAxis(tra, rotateAxis::x, tAngel - e.x);
      return;
  }
}

Vector3 RotationHelper::Set2dPosByRotateAxis(rotateAxis axis, Vector3 pos, Vector2 setPos) {
  switch (axis) {
    case rotateAxis::y:
      // The pair's second number goes to z here: (1, 2, 3) with (7, 9) becomes (7, 2, 9).
      return {setPos.x, pos.y, setPos.y};
    case rotateAxis::x:
      return {pos.x, setPos.x, setPos.y};
    case rotateAxis::z:
      break;
  }
  return {setPos.x, setPos.y, pos.z};
}

Vector3 RotationHelper::Add2dDirByRotateAxis(rotateAxis axis, Vector3 pos, Vector2 xzDir) {
  switch (axis) {
    case rotateAxis::y:
      return {pos.x + xzDir.x, pos.y, pos.z + xzDir.y};
    case rotateAxis::x:
      return {pos.x, pos.y + xzDir.x, pos.z + xzDir.y};
    case rotateAxis::z:
      break;
  }
  return {pos.x + xzDir.x, pos.y + xzDir.y, pos.z};
}

}  // namespace fg
