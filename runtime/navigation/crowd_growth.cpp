/*
 * Makes Detour crowds and copies the agents of a full one into a larger one. NewCrowd allocates,
 * initialises and sets avoidance, and frees a half-made crowd itself; GrowCrowd starts from it and
 * fills the slots one by one. The navigation system finds agents by slot number, so the copy keeps
 * each number. The caller owns the result and still has the old crowd to free.
 */
#include "runtime/navigation/crowd_growth.h"

#include <DetourCommon.h>

#include <string>
#include <vector>

#include "runtime/core/log.h"
#include "runtime/navigation/crowd_config.h"

namespace fg::nav {

dtCrowd* NewCrowd(int capacity, float agentRadius, dtNavMesh* mesh, AvoidanceQuality quality) {
  dtCrowd* c = dtAllocCrowd();
  const bool ok = c && mesh && c->init(capacity, agentRadius, mesh);
  if (!ok) {
    Log::Error("navigation: a crowd of " + std::to_string(capacity) +
               " agents could not be set up (out of memory)");
    dtFreeCrowd(c);
    return nullptr;
  }
  ConfigureAvoidance(*c, quality);
  return c;
}

dtCrowd* GrowCrowd(dtCrowd& old_crowd, int capacity, float agentRadius, dtNavMesh* mesh,
                   AvoidanceQuality quality) {
  dtCrowd* bigger = NewCrowd(capacity, agentRadius, mesh, quality);
  if (!bigger) return nullptr;
  std::vector<int> placeholders;
  for (int i = 0; i < old_crowd.getAgentCount(); ++i) {
    const dtCrowdAgent* old = old_crowd.getAgent(i);
    const dtCrowdAgentParams params = old->params;
    const int idx = bigger->addAgent(old->npos, &params);  // slots fill in order
    if (!old->active) {
      // addAgent takes the first free slot, so an empty one is filled for now: with slot 1 left
      // empty, the agent of slot 2 would land in 1.
      placeholders.push_back(idx);
      continue;
    }
    dtCrowdAgent* ag = bigger->getEditableAgent(idx);
    // reset sets the corridor's own position, which setCorridor leaves alone, so it has to come
    // first.
    ag->corridor.reset(old->corridor.getFirstPoly(), old->npos);
    ag->corridor.setCorridor(old->corridor.getTarget(), old->corridor.getPath(),
                             old->corridor.getPathCount());
    ag->state = old->state;
    ag->partial = old->partial;
    ag->topologyOptTime = old->topologyOptTime;
    ag->desiredSpeed = old->desiredSpeed;
    dtVcopy(ag->npos, old->npos);
    dtVcopy(ag->vel, old->vel);
    dtVcopy(ag->dvel, old->dvel);
    dtVcopy(ag->nvel, old->nvel);
    ag->targetState = old->targetState;
    ag->targetRef = old->targetRef;
    dtVcopy(ag->targetPos, old->targetPos);
    ag->targetReplan = old->targetReplan;
    ag->targetReplanTime = old->targetReplanTime;
    // A plan in the old crowd's own queue is asked again of the new one.
    if (ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH ||
        ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE)
      ag->targetState = DT_CROWDAGENT_TARGET_REQUESTING;
  }
  // Done after the loop, since a slot freed earlier would be taken by the next addAgent.
  for (int idx : placeholders) bigger->removeAgent(idx);
  return bigger;
}

}  // namespace fg::nav
