#pragma once
// How the navigation system sets up Detour's crowd and its agents. Internal to the runtime; the
// benchmarks set up a bare crowd the same way to compare.
#include <DetourCrowd.h>

#include "runtime/navigation/navigation_system.h"

namespace fg::nav {

// Avoidance parameter sets, one per priority band of 25 (priorities 0 to 99).
constexpr int kPriorityBands = 4;
int PriorityBand(int32_t priority);
void ConfigureAvoidance(dtCrowd& crowd, AvoidanceQuality quality);
dtCrowdAgentParams AgentParams(float radius, float height, float speed, float acceleration,
                               int32_t priority, AvoidanceQuality quality);

}  // namespace fg::nav
