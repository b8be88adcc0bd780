/*
 * Steps through the grid directions and measures the angle between two of them. GetRotation takes
 * the angle from up, then subtracts that of startZeroDir.
 */
#include "framework/math/dir_rotation.h"

namespace fg {

Dir4 DirRotation::GetNextDir(Dir4 dir) {
  switch (dir) {
    case Dir4::up:
      return Dir4::right;
    case Dir4::right:
      return Dir4::down;
    case Dir4::down:
      return Dir4::left;
    case Dir4::left:
      return Dir4::up;
    default:
      return dir;
  }
}

float DirRotation::GetRotation(Dir4 dir, Dir4 startZeroDir) {
  float base;
  switch (dir) {
    case Dir4::up:
      base = 0.0f;
      break;
    case Dir4::down:
      base = 180.0f;
      break;
    case Dir4::left:
      // Angles grow counterclockwise, against the order of GetNextDir.
      base = 90.0f;
      break;
    case Dir4::right:
      base = 270.0f;
      break;
    default:
      return 0.0f;
  }
  switch (startZeroDir) {
    case Dir4::down:
      // The difference is not wrapped: up measured from right is -270.
      return base - 180.0f;
    case Dir4::left:
      return base - 90.0f;
    case Dir4::right:
      return base - 270.0f;
    default:
      return base;
  }
}

}  // namespace fg
