#pragma once
// Four grid directions and their facing angles.
#include <cstdint>

namespace fg {

enum class Dir4 : int32_t { up = 0, down = 1, left = 2, right = 3, none = 4 };

class DirRotation {
 public:
  // Clockwise: up -> right -> down -> left -> up; none stays.
  static Dir4 GetNextDir(Dir4 dir);
  // The facing angle of dir, measured from startZeroDir; 0 for none.
  static float GetRotation(Dir4 dir, Dir4 startZeroDir);
};

}  // namespace fg
