#pragma once
// Detour's crowd has a fixed number of agent slots: the navigation system starts small and moves
// the agents into a crowd twice the size when it is full. Internal to the navigation system.
#include <DetourCrowd.h>

#include "runtime/navigation/navigation_system.h"

namespace fg::nav {

// An empty crowd of `capacity` slots on the mesh; null, logged, when it cannot be had.
dtCrowd* NewCrowd(int capacity, float agentRadius, dtNavMesh* mesh, AvoidanceQuality quality);
// A crowd of `capacity` slots holding every agent of `old`, each in the same slot with its path,
// target and motion as they were: nobody re-plans. Null when the larger crowd cannot be had;
// `old` is left as it was either way.
dtCrowd* GrowCrowd(dtCrowd& old, int capacity, float agentRadius, dtNavMesh* mesh,
                   AvoidanceQuality quality);

}  // namespace fg::nav
