#pragma once
// Ground probes against the "floor" layer (and one named layer), and a lander that keeps an
// object on the ground: it glides to the ground when it is off by more than a step and sinks
// when there is no ground under it.
#include <cstdint>
#include <string_view>

#include "framework/timers/speed_move_pos.h"
#include "runtime/core/ref.h"
#include "runtime/core/vector3.h"

namespace fg {

class Transform;

class FloorLanding {
 public:
  // The object kept on the ground.
  Ref<Transform> t;
  bool IsStartDrop = false;  // sinking toward the point below
  bool IsStartLand = false;  // gliding to the ground
  bool IsDropOver = false;   // a sink has finished; nothing resets it
  Vector3 landPos;           // the last ground point
  SpeedMovePos landMove;
  int32_t waitFrame = 5;  // CheckFloor calls skipped after creation
  bool IsNeedLandY = true;

  // Ground height under pos: a line from 5 above pos to 1995 below it; pos.y when it misses.
  static float GetFloorY(Vector3 pos);
  static Vector3 GetFloorPos(Vector3 pos) { return {pos.x, GetFloorY(pos), pos.z}; }
  // Something of the named layer under vpos: a ray from 500 above it, straight down, 2000 long.
  static bool IsInUpInLayer(Vector3 vpos, std::string_view vlayerName);
  // Ground under vpos: a ray from 15 above it, straight down, 2000 long.
  static bool IsInUpFloor(Vector3 vpos);

  void CheckFloor();
  void UpdateMove();
  bool IsNeedWaitUpdate() const { return IsStartDrop || IsStartLand; }
  void StartLand(Vector3 vlandPos);
  void StartDropToSea(Vector3 vSeaPos);
};

// The probes for callers that hold an object.
class FloorLandingStatic {
 public:
  // GetFloorPos of the transform's world position; zero for a missing transform.
  static Vector3 GetFloorPos(const Transform* t);
  static bool IsInUpFloor(Vector3 vpos) { return FloorLanding::IsInUpFloor(vpos); }
};

}  // namespace fg
