#include "runtime/navigation/crowd_config.h"

#include <algorithm>
#include <cmath>

namespace fg::nav {

void ConfigureAvoidance(dtCrowd& crowd, AvoidanceQuality quality) {
  // Sampling effort by quality: velocity directions, rings and refinement depth.
  struct Effort {
    unsigned char divs, rings, depth;
  };
  constexpr Effort kEffort[] = {{5, 1, 1}, {5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};
  // The quality's number picks the row, so the table must follow the enum's order. Numbers outside
  // 0 to 4 use the nearest end.
  const Effort e = kEffort[std::clamp(static_cast<int>(quality), 0, 4)];
  dtObstacleAvoidanceParams p{};
  p.velBias = 0.4f;
  p.weightDesVel = 2.0f;
  p.weightCurVel = 0.75f;
  p.weightSide = 0.75f;
  p.weightToi = 2.5f;
  p.horizTime = 2.5f;
  p.gridSize = 33;
  p.adaptiveDivs = e.divs;
  p.adaptiveRings = e.rings;
  p.adaptiveDepth = e.depth;
  crowd.setObstacleAvoidanceParams(0, &p);
}

unsigned char UpdateFlags(AvoidanceQuality quality, bool givesWay, bool shortcutsPath,
                          bool samplesVelocity) {
  unsigned char flags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_TOPO;
  if (shortcutsPath) flags |= DT_CROWD_OPTIMIZE_VIS;
  if (givesWay) {
    flags |= DT_CROWD_SEPARATION;
    // Avoidance needs all three conditions; an agent that gives way at quality None still gets
    // separation.
    if (quality != AvoidanceQuality::None && samplesVelocity) flags |= DT_CROWD_OBSTACLE_AVOIDANCE;
  }
  return flags;
}

dtCrowdAgentParams AgentParams(float radius, float height, float speed, float acceleration,
                               AvoidanceQuality quality, bool givesWay, const CrowdTuning& tuning) {
  dtCrowdAgentParams p{};
  p.radius = radius;
  p.height = height;
  p.maxAcceleration = acceleration;
  p.maxSpeed = speed;
  // Scales with the agent: radius 0.5 and queryRangeRadii 12 look for neighbours within 6 units.
  p.collisionQueryRange = radius * tuning.queryRangeRadii;
  p.pathOptimizationRange = radius * 30.0f;
  p.separationWeight = 2.0f;
  // Both switches are on, giving the fullest flags that quality and givesWay allow.
  p.updateFlags = UpdateFlags(quality, givesWay, true, true);
  p.obstacleAvoidanceType = 0;
  p.queryFilterType = 0;
  return p;
}

// A turn about the vertical by the heading h, from cos h and sin h through the half-angle
// identities: w = cos(h / 2) = sqrt((1 + cos h) / 2) and y = sin(h / 2) = sin h / (2 w). Facing
// backward 1 + cos h loses its digits, so there y comes from sqrt((1 - cos h) / 2) and w from it.
Quaternion FacingAlong(Vector3 direction) {
  const float length = std::sqrt(direction.x * direction.x + direction.z * direction.z);
  const float cos_h = direction.z / length, sin_h = direction.x / length;
  if (cos_h >= 0.0f) {
    const float w = std::sqrt(0.5f * (1.0f + cos_h));
    return {0.0f, 0.5f * sin_h / w, 0.0f, w};
  }
  const float y = std::copysign(std::sqrt(0.5f * (1.0f - cos_h)), sin_h);
  return {0.0f, y, 0.0f, 0.5f * sin_h / y};
}

Quaternion FacingTurn::operator()(Quaternion from, Quaternion to, float maxDegrees) {
  if (maxDegrees != max_degrees_) {  // the crowd's agents mostly share one step
    max_degrees_ = maxDegrees;
    // A negative step turns away: never "fits".
    cos_half_max_ = maxDegrees < 0.0f ? 2.0f : std::cos(0.5f * maxDegrees * math::kDegToRad);
  }
  const float dot = Quaternion::Dot(from, to);
  const float apart = std::fabs(dot);
  if (apart > 1.0f - 1e-6f) return to;  // facing it already, as TurnToward has it
  if (apart < cos_half_max_) return Quaternion::TurnToward(from, to, maxDegrees);
  // The whole turn, on the side of `from` as a slerp takes it.
  return dot < 0.0f ? Quaternion(-to.x, -to.y, -to.z, -to.w) : to;
}

dtCrowdAgentParams LibraryDefaultParams(float radius, float height, float speed,
                                        float acceleration) {
  dtCrowdAgentParams p{};
  p.radius = radius;
  p.height = height;
  p.maxAcceleration = acceleration;
  p.maxSpeed = speed;
  p.collisionQueryRange = radius * 12.0f;
  p.pathOptimizationRange = radius * 30.0f;
  p.separationWeight = 2.0f;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                  DT_CROWD_SEPARATION | DT_CROWD_OBSTACLE_AVOIDANCE;
  p.obstacleAvoidanceType = 0;
  p.queryFilterType = 0;
  return p;
}

}  // namespace fg::nav
