// Path requests, planned a few each frame with the oldest first, and agents taken out of the
// crowd's work while they rest.
#include <DetourCommon.h>

#include <algorithm>

#include "runtime/navigation/navigation_system_impl.h"

namespace fg {

using namespace nav;

bool NavigationSystem::Impl::Nearest(Vector3 p, const float* extents, dtPolyRef& ref,
                                     Vector3& nearest) {
  float out[3];
  ref = 0;
  query->findNearestPoly(Vec(p).v, extents, &filter, &ref, out);
  if (ref) nearest = ToVector(out);
  return ref != 0;
}

// Sends the agent toward its destination (its path is planned in a coming crowd update), or
// holds it.
void NavigationSystem::Impl::Request(NavMeshAgent& a) {
  if (a.crowd_index_ < 0) return;
  if (WantsToGo(a)) {
    a.path_queued_ = true;
    a.path_request_ = next_path_request++;
    path_requests.push_back({Ref<NavMeshAgent>(&a), a.path_request_, frame});
  } else {
    a.path_queued_ = false;
    crowd->resetMoveTarget(a.crowd_index_);
    Rest(a);
  }
}

// Takes the agent out of the crowd's work: it stands where it is, an obstacle to the others.
void NavigationSystem::Impl::Rest(NavMeshAgent& a) {
  if (!tuning.restAtRest || a.parked_) return;
  dtCrowdAgent* ag = EditableAgent(a);
  if (!ag || ag->state != DT_CROWDAGENT_STATE_WALKING) return;
  ag->state = DT_CROWDAGENT_STATE_INVALID;
  dtVset(ag->vel, 0, 0, 0);
  dtVset(ag->dvel, 0, 0, 0);
  dtVset(ag->nvel, 0, 0, 0);
  ag->nneis = 0;
  a.parked_ = true;
}

// Back to work; false when its ground was rebuilt meanwhile (it then joins again).
bool NavigationSystem::Impl::Wake(NavMeshAgent& a) {
  if (!a.parked_) return true;
  a.parked_ = false;
  dtCrowdAgent* ag = EditableAgent(a);
  if (ag && mesh->isValidPolyRef(ag->corridor.getFirstPoly())) {
    ag->state = DT_CROWDAGENT_STATE_WALKING;
    ag->boundary.reset();
    return true;
  }
  Leave(a);
  return Join(a);
}

// Plans the agent's path from where it stands and gives it to the crowd; adds the search
// steps it took to `spent`.
void NavigationSystem::Impl::Plan(NavMeshAgent& a, int64_t& spent) {
  a.path_queued_ = false;
  if (a.crowd_index_ < 0 || !WantsToGo(a) || !Wake(a)) return;
  dtCrowdAgent* ag = EditableAgent(a);
  dtPolyRef end = 0;
  Vector3 at;
  const dtPolyRef start = ag->corridor.getFirstPoly();
  if (!Nearest(a.destination_, kTargetSearch, end, at) || !mesh->isValidPolyRef(start)) {
    // The crowd finds its own way (or gives up) from here.
    crowd->requestMoveTarget(a.crowd_index_, end, Vec(a.destination_).v);
    return;
  }
  const Vec target(at);
  int count = 0;
  query->initSlicedFindPath(start, end, ag->npos, target.v, &filter);
  int iterations = 0;
  query->updateSlicedFindPath(kQueryNodes, &iterations);
  const dtStatus status = query->finalizeSlicedFindPath(path.data(), &count, kMaxPath);
  spent += iterations;
  if (dtStatusFailed(status) || count == 0) {
    crowd->resetMoveTarget(a.crowd_index_);
    ag->targetState = DT_CROWDAGENT_TARGET_FAILED;
    return;
  }
  float reach[3] = {target.v[0], target.v[1], target.v[2]};
  const bool partial = path[static_cast<size_t>(count - 1)] != end;
  if (partial)
    query->closestPointOnPoly(path[static_cast<size_t>(count - 1)], target.v, reach, nullptr);
  ag->corridor.setCorridor(reach, path.data(), count);
  ag->boundary.reset();
  ag->partial = partial;
  ag->targetRef = end;
  dtVcopy(ag->targetPos, target.v);
  ag->targetPathqRef = DT_PATHQ_INVALID;
  ag->targetReplan = false;
  ag->targetReplanTime = 0.0f;
  ag->targetState = DT_CROWDAGENT_TARGET_VALID;
}

// The frame's share of the path requests: the oldest first, while the frame's search steps
// last, and every one that waited maxPathWaitFrames.
void NavigationSystem::Impl::PlanRequests() {
  int64_t spent = 0;
  while (!path_requests.empty()) {
    const PathRequest& r = path_requests.front();
    NavMeshAgent* a = r.agent.get();
    if (!a || !a->path_queued_ || a->path_request_ != r.id) {
      path_requests.pop_front();
      continue;
    }
    const int64_t waited = frame - r.frame;
    if (spent >= tuning.pathStepsPerFrame && waited < tuning.maxPathWaitFrames) break;
    longest_path_wait = std::max(longest_path_wait, waited);
    path_requests.pop_front();
    Plan(*a, spent);
  }
}

}  // namespace fg
