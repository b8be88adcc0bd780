#pragma once
// How the navigation system sets up Detour's crowd and its agents. Internal to the runtime; the
// benchmarks set up a bare crowd the same way to compare.
#include <DetourCrowd.h>

#include "runtime/core/quaternion.h"
#include "runtime/navigation/navigation_system.h"

namespace fg::nav {

void ConfigureAvoidance(dtCrowd& crowd, AvoidanceQuality quality);
// An agent that gives way steers around its neighbours and keeps apart from them; one that does
// not keeps its course and leaves the giving way to them.
dtCrowdAgentParams AgentParams(float radius, float height, float speed, float acceleration,
                               AvoidanceQuality quality, bool givesWay, const CrowdTuning& tuning);
// The flags of an agent's update this frame.
unsigned char UpdateFlags(AvoidanceQuality quality, bool givesWay, bool shortcutsPath,
                          bool samplesVelocity);
// Facing along a level direction (its y is ignored; it must not be zero on the floor plane): the
// same rotation as Quaternion::LookRotation to within rounding, with w >= 0, from two square roots
// and no trigonometry. The crowd turns every walking agent toward it each frame.
Quaternion FacingAlong(Vector3 direction);
// Quaternion::TurnToward(from, to, maxDegrees) to within rounding, without its trigonometry when
// the rest of the turn fits in the step (most frames of a walk): it then ends facing `to`.
class FacingTurn {
 public:
  Quaternion operator()(Quaternion from, Quaternion to, float maxDegrees);

 private:
  float max_degrees_ = 0.0f;
  float cos_half_max_ = 1.0f;  // cos(maxDegrees / 2): at least this far apart, the turn fits
};
// The library's usual agent set-up (its sample's defaults: query range 12 radii, every update
// flag, its first avoidance slot as dtCrowd::init leaves it), for benchmarks to compare with.
dtCrowdAgentParams LibraryDefaultParams(float radius, float height, float speed,
                                        float acceleration);

}  // namespace fg::nav
