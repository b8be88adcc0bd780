#include "runtime/navigation/crowd_config.h"

#include <algorithm>

namespace fg::nav {

int PriorityBand(int32_t priority) { return std::clamp(priority, 0, 99) / 25; }

void ConfigureAvoidance(dtCrowd& crowd, AvoidanceQuality quality) {
  // Sampling effort by quality: velocity directions, rings and refinement depth.
  struct Effort {
    unsigned char divs, rings, depth;
  };
  constexpr Effort kEffort[] = {{5, 1, 1}, {5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};
  const Effort e = kEffort[std::clamp(static_cast<int>(quality), 0, 4)];
  // Lower priority numbers weigh time to collision less: they hold their course and the others
  // give way.
  constexpr float kToiWeight[kPriorityBands] = {1.25f, 2.5f, 3.75f, 5.0f};
  for (int band = 0; band < kPriorityBands; ++band) {
    dtObstacleAvoidanceParams p{};
    p.velBias = 0.4f;
    p.weightDesVel = 2.0f;
    p.weightCurVel = 0.75f;
    p.weightSide = 0.75f;
    p.weightToi = kToiWeight[band];
    p.horizTime = 2.5f;
    p.gridSize = 33;
    p.adaptiveDivs = e.divs;
    p.adaptiveRings = e.rings;
    p.adaptiveDepth = e.depth;
    crowd.setObstacleAvoidanceParams(band, &p);
  }
}

dtCrowdAgentParams AgentParams(float radius, float height, float speed, float acceleration,
                               int32_t priority, AvoidanceQuality quality) {
  dtCrowdAgentParams p{};
  p.radius = radius;
  p.height = height;
  p.maxAcceleration = acceleration;
  p.maxSpeed = speed;
  p.collisionQueryRange = radius * 12.0f;
  p.pathOptimizationRange = radius * 30.0f;
  p.separationWeight = 2.0f;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                  DT_CROWD_SEPARATION;
  if (quality != AvoidanceQuality::None) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
  p.obstacleAvoidanceType = static_cast<unsigned char>(PriorityBand(priority));
  p.queryFilterType = 0;
  return p;
}

}  // namespace fg::nav
