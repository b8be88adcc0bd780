#pragma once
// View-cone tests. A hit writes the line "在扇形范围内" to the log.
#include "runtime/core/vector2.h"

namespace fg {

class Transform;

class SightCheckHelper {
 public:
  // Target closer than SkillDistance and within SkillJiaodu / 2 degrees of transform's forward.
  static bool CheckIsInSight(float SkillDistance, float SkillJiaodu, const Transform* transform,
                             const Transform* Target);
  // toTargetDir within skillAngle / 2 degrees of forward.
  static bool CheckIsInSight(float skillAngle, Vector2 forward, Vector2 toTargetDir);
};

}  // namespace fg
