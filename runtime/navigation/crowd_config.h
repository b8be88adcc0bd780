#pragma once
// How the navigation system sets up Detour's crowd and its agents. Internal to the runtime; the
// benchmarks set up a bare crowd the same way to compare.
#include <DetourCrowd.h>

#include "runtime/navigation/navigation_system.h"

namespace fg::nav {

void ConfigureAvoidance(dtCrowd& crowd, AvoidanceQuality quality);
// An agent that gives way steers around its neighbours and keeps apart from them; one that does
// not keeps its course and leaves the giving way to them.
dtCrowdAgentParams AgentParams(float radius, float height, float speed, float acceleration,
                               AvoidanceQuality quality, bool givesWay);

}  // namespace fg::nav
