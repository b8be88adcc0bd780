#pragma once
// Conversions between screen, overlay and world positions, and floor-plane (x, z) geometry.
//
// The screen conversions treat the view as the design's orthographic one: world-to-screen is
// AppConfig's SCREEN_HEIGHT / (CameraSize × 2) pixels per world unit (150 with 1920 and 6.4)
// and screen-to-world its inverse, read at each call so the camera set-up's values apply. The
// camera conversions use the main camera; without one they give FarAwayPos. A missing object gives
// zero values or does nothing.
#include "runtime/core/vector2.h"
#include "runtime/core/vector3.h"
#include "runtime/scene/game_object.h"

namespace fg {

class PositionHelper {
 public:
  static constexpr Vector3 FarAwayPos{-999999.0f, -999999.0f, -999999.0f};

  static float WorldToScreenRate();
  static float ScreenToWorldRate();

  // The point 35 units from the main camera along its ray through the element's screen point.
  static Vector3 UIToWorldPos(GameObject* vUIOBJ);

  // Height of the "floor" layer under checkpos: a ray from 0.5 above it, straight down, 100
  // long; checkpos.y when it hits nothing.
  static float GetFloorY(Vector3 checkpos);
  static Vector3 GetFloorStandPos(Vector3 checkpos) {
    return {checkpos.x, GetFloorY(checkpos), checkpos.z};
  }

  // |dx| or |dz| above dumpValue.
  static bool IsNeedMoveXZ(Vector3 pos1, Vector3 pos2, float dumpValue);
  // |dx|, |dy| or |dz| above dumpValue.
  static bool IsNeedMove(Vector3 pos1, Vector3 pos2, float dumpValue);
  // Squared floor-plane distance from the object to pos at most sqrdistance.
  static bool IsNearXZPos(Transform* t, Vector3 pos, float sqrdistance);
  // Heading in degrees clockwise from +z of the floor-plane direction; 0 when they coincide.
  static float FactToRatationY(Vector3 startPos, Vector3 endPos);
  // Unit floor-plane direction (x, z) from pos1 towards posArrowHead.
  static Vector2 GetXZDir(Vector3 pos1, Vector3 posArrowHead);
  static Vector2 GetXZPos(Vector3 pos1) { return {pos1.x, pos1.z}; }
  static float GetXZDistance(Vector3 pos1, Vector3 pos2);
  static Vector3 AddXZDir(Vector3 pos, Vector2 xzDir) {
    return {pos.x + xzDir.x, pos.y, pos.z + xzDir.y};
  }
  // (0, 1) turned by the object's local z angle.
  static Vector2 GetFaceDir(Transform* tras);

  // Inside the rectangle of full size AreaSize centred on AreaMidPos, edges included.
  static bool IsAreaContainPos(Vector2 needCheckPos, Vector2 AreaMidPos, Vector2 AreaSize);
  static bool IsMinAndMaxAreaContainPos(Vector2 needCheckPos, Vector2 vAreaMinPos,
                                        Vector2 vAreaMaxPos);
  static float GetDistance(Vector2 pos1, Vector2 pos2) { return Vector2::Distance(pos1, pos2); }
  // max(|dx|, |dy|).
  static float GetXYAbsDistanceByPos(Vector2 pos1, Vector2 pos2);
  static float GetXYAbsDistance(Vector2 trasPos1, Vector2 trasPos2) {
    return GetXYAbsDistanceByPos(trasPos1, trasPos2);
  }
  static Vector2 GetMaxPos(Vector2 pos1, Vector2 pos2) { return Vector2::Max(pos1, pos2); }
  static Vector2 GetMinPos(Vector2 pos1, Vector2 pos2) { return Vector2::Min(pos1, pos2); }
  static Vector2 CloneVector2(Vector2 vec) { return vec; }
  static void SetLocalScale(Transform* tras, float scale);
  // Outside the overlay's area around the screen centre: x beyond [-740, 840], y beyond
  // [-1160, 1260].
  static bool IsPosOutOfScreen(Vector2 ScreenPos);

  // The main camera's world point for a screen point at depth 10.
  static Vector3 ConvertToWorldPosVec3(float ScreenPosX, float ScreenPosY);
  static Vector2 ConvertToWorldPos(float ScreenPosX, float ScreenPosY);

  // Both coordinates times world-to-screen.
  static Vector2 GetPos(float trasX, float trasY);
  static Vector2 ConvertToPos(float WorldPosX, float WorldPosY) {
    return GetPos(WorldPosX, WorldPosY);
  }
  // The object's world x and y times world-to-screen.
  static Vector2 GetPos(const Transform* tras);
  static Vector2 GetPos(const GameObject* obj) { return GetPos(obj ? obj->transform() : nullptr); }
  // (x, y) times screen-to-world, z 0.
  static Vector3 GetWorldPos(Vector2 screenPos);
  // (x, y) divided by screen-to-world, z 0.
  static Vector3 GetGameMapPos(Vector3 worldPos);
  // The world position becomes GetWorldPos of the screen point.
  static void SetPos(Transform* tras, Vector2 screenPos);
  static void SetPosValue(Transform* tras, float Xvalue, float Yvalue) {
    SetPos(tras, {Xvalue, Yvalue});
  }
  // World x (or y) becomes the value times screen-to-world; the rest is kept.
  static void SetPosX(Transform* tras, float XValue);
  static void SetPosY(Transform* tras, float YValue);
  // Between the two objects' GetPos points.
  static float GetDistance(const Transform* tras1, const Transform* tras2);
  static float GetXYAbsDistance(const Transform* tras1, const Transform* tras2);
  // Kept for callers of the old interface: always the zero vector.
  static Vector2 GetPosByScreenPos(Vector2 /*screenPos*/) { return Vector2::zero(); }
  static Vector2 GetScreenPos(Vector2 /*worldPos*/) { return Vector2::zero(); }
};

}  // namespace fg
