/*
 * Decides whether a target lies in a view cone, in space with a distance limit or in the plane by
 * angle alone. Both tests pass their result through InSight, which logs a hit and returns the
 * result unchanged.
 */
#include "framework/math/sight_check_helper.h"

#include <cmath>

#include "runtime/core/log.h"
#include "runtime/scene/transform.h"

namespace fg {
namespace {
bool InSight(bool inside) {
  if (inside) Log::Info("在扇形范围内");
  return inside;
}
}  // namespace

bool SightCheckHelper::CheckIsInSight(float SkillDistance, float SkillJiaodu,
                                      const Transform* transform, const Transform* Target) {
  if (!transform || !Target) return false;
  const Vector3 toTarget = Target->position() - transform->position();
  // A target exactly at SkillDistance is out of reach.
  if (!(toTarget.magnitude() < SkillDistance)) return false;
  // Rounding can put the dot of two unit vectors just past 1, where acos has no value.
  const float dot = math::Clamp(
      Vector3::Dot(transform->forward().normalized(), toTarget.normalized()), -1.0f, 1.0f);
  // The full cone is split evenly: 90 accepts up to 45 degrees on either side, the edge included.
  return InSight(std::acos(dot) * math::kRadToDeg <= SkillJiaodu / 2.0f);
}

bool SightCheckHelper::CheckIsInSight(float skillAngle, Vector2 forward, Vector2 toTargetDir) {
  return InSight(Vector2::Angle(forward, toTargetDir) <= skillAngle / 2.0f);
}

}  // namespace fg
