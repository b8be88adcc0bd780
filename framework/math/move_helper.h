#pragma once
// Fixed-length steps toward a target in the plane.
#include "runtime/core/vector2.h"

namespace fg {

class MoveHelper {
 public:
  // TargetPos once it is within Speed, else one step of Speed toward it.
  static Vector2 GetNextPos(Vector2 PosNow, Vector2 TargetPos, float Speed) {
    const Vector2 d = TargetPos - PosNow;
    if (Speed >= d.magnitude()) return TargetPos;
    return PosNow + d.normalized() * Speed;
  }
};

}  // namespace fg
