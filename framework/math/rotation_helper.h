#pragma once
// Angle conventions and turning. Angles are in degrees, measured from the +y direction of the
// 2D plane, which is +z on the floor.
#include <cstdint>

#include "runtime/core/vector2.h"
#include "runtime/core/vector3.h"

namespace fg {

class Transform;

enum class rotateAxis : int32_t { z = 0, y = 1, x = 2 };

class RotationHelper {
 public:
  // 0 for a zero direction; clockwise (1, 0) gives 90, counter-clockwise 270.
  static float getDegreeFromZero(Vector2 Dir, bool IsClockRound);
  // The angle from `from` to `to` in [0, 360), growing clockwise.
  static float VectorAngle_360(Vector2 from, Vector2 to);
  // Signed angle, negative when `to` lies counter-clockwise of `from`.
  static float VectorAngle_180_m180(Vector2 from, Vector2 to);
  // Wraps once: +360 below 0, -360 above 360.
  static float Get360Degree(float degree) {
    if (degree < 0.0f) return degree + 360.0f;
    if (degree > 360.0f) return degree - 360.0f;
    return degree;
  }
  // The shorter way round for a turn beyond half a circle (wraps once).
  static float getNearRotation(float RotationDegree) {
    if (RotationDegree > 180.0f) return RotationDegree - 360.0f;
    if (RotationDegree < -180.0f) return RotationDegree + 360.0f;
    return RotationDegree;
  }
  // Not wrapped.
  static float getFaceToRotation(Vector2 StartDir, Vector2 EndDir) {
    return getDegreeFromZero(EndDir, false) - getDegreeFromZero(StartDir, false);
  }
  static float Deg2Rad(float degree) { return degree * 0.017453292f; }
  static float Rad2Deg(float angel) { return angel * 57.29578f; }
  static float GetEachAngle(int32_t count) { return 360.0f / static_cast<float>(count); }
  static float GetIndexAngle(int32_t FullCount, int32_t index) {
    return 360.0f / static_cast<float>(FullCount) * static_cast<float>(index);
  }
  // Turned counter-clockwise by tAngel degrees.
  static Vector2 RotateVec2(Vector2 StartDir, float tAngel);

  // Turns rotateOBJ by the fraction LerpRate toward looking at lookPos (world up).
  static void LerpRotateTo(Transform* rotateOBJ, Vector3 lookPos, float LerpRate);
  // The same, turning about the vertical only.
  static void LerpRotateYTo(Transform* rotateOBJ, Vector3 lookPos, float LerpRate);
  // vPosCenter + (0, 1, 0) turned by vAngle about z, times radius, + (vFaceDir - (0, 0, 1)).
  // setPosOBJ is not used.
  static Vector3 GetRotatedPos(Transform* setPosOBJ, Vector3 vPosCenter, float vAngle, float radius,
                               Vector3 vFaceDir);

  // The two coordinates across the axis: y -> (x, z), x -> (y, z), z -> (x, y).
  static Vector2 Get2DVecByAxis(rotateAxis axis, Vector3 pos);
  // Local Euler angles become (x, y, tAngel).
  static void SetRotation(Transform* tra, float tAngel);
  static float GetlocalEulerAnglesByAxis(rotateAxis axis, Transform* tra);
  // Turns about the object's own axis.
  static void RotateByAxis(Transform* tra, rotateAxis axis, float tAngel);
  // Sets the local Euler angle about one axis; clearOld zeroes the other two (z and y only).
  static void SetRotationByAxis(rotateAxis axis, Transform* tra, float tAngel, bool clearOld);
  static void SetRotationX(Transform* tra, float tAngel, bool clearOld) {
    SetRotationByAxis(rotateAxis::x, tra, tAngel, clearOld);
  }
  static void SetRotationY(Transform* tra, float tAngel, bool clearOld) {
    SetRotationByAxis(rotateAxis::y, tra, tAngel, clearOld);
  }
  static void SetRotationZ(Transform* tra, float tAngel, bool clearOld) {
    SetRotationByAxis(rotateAxis::z, tra, tAngel, clearOld);
  }
  // Keeps pos along the axis and takes the two others from setPos.
  static Vector3 Set2dPosByRotateAxis(rotateAxis axis, Vector3 pos, Vector2 setPos);
  // Adds xzDir to the two coordinates across the axis.
  static Vector3 Add2dDirByRotateAxis(rotateAxis axis, Vector3 pos, Vector2 xzDir);
};

}  // namespace fg
