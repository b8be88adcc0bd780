/*
 * The public face of navigation: it forwards to Impl, which holds the mesh, query, crowd, source
 * table and tile queue, and it keeps the agents' flags in step with them. Agents are registered
 * first and get a crowd slot later, in UpdateCrowd or Warp; crowd_index_ is -1 until then, and
 * queries fall back on the object itself. Changed sources take effect in RebuildChangedTiles at
 * the end of the frame. The agent list may contain null holes left by removals, so loops over it
 * test each entry.
 */
#include "runtime/navigation/navigation_system.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "runtime/core/log.h"
#include "runtime/navigation/crowd_config.h"
#include "runtime/navigation/nav_mesh_source.h"
#include "runtime/navigation/navigation_system_impl.h"
#include "runtime/scene/transform.h"

namespace fg {

using namespace nav;

// With tileSize 50 and radius 0.6, 50 / 0.6 = 83.3 rounds up to 84 voxels of about 0.595. The
// small subtraction keeps a quotient a rounding error above a whole number, such as 50.00001, from
// becoming 51. Radii below 0.05 count as 0.05.
float NavMeshBuildSettings::cellSize() const {
  const float wanted = std::max(agentRadius, 0.05f);
  return tileSize / std::ceil(tileSize / wanted - 1e-4f);
}

NavigationSystem::Impl::Impl(Runtime& r) : runtime(r), path(kMaxPath) {
  if (!CreateMesh()) throw std::runtime_error("navigation: the mesh could not be set up");
}

NavigationSystem::NavigationSystem(Runtime& runtime)
    : runtime_(runtime), impl_(std::make_unique<Impl>(runtime)) {}

// Clears the agents' flags so that a later OnDisable finds registered_ false and does not call a
// system that is gone.
NavigationSystem::~NavigationSystem() {
  for (NavMeshAgent* a : impl_->agents) {
    if (!a) continue;
    a->registered_ = false;
    a->crowd_index_ = -1;
    a->parked_ = a->path_queued_ = false;
  }
  impl_->sources.Release();
}

const NavMeshBuildSettings& NavigationSystem::buildSettings() const { return impl_->settings; }

// The crowd is freed whole, so agents just lose their slot and queue flags instead of leaving one
// by one. They keep has_target_ and their destination, and Update joins them to a new crowd once
// there is mesh near them.
void NavigationSystem::set_buildSettings(const NavMeshBuildSettings& settings) {
  for (NavMeshAgent* a : impl_->agents) {
    if (!a) continue;
    a->crowd_index_ = -1;
    a->join_tried_ = 0;
    a->parked_ = a->path_queued_ = false;
  }
  impl_->FreeAll();
  const NavMeshBuildSettings previous = impl_->settings;
  impl_->settings = settings;
  if (!impl_->CreateMesh()) {
    Log::Error("navigation: build settings refused; the previous ones stay");
    // CreateMesh has already freed what it had made, so the old settings start from nothing as
    // well. If they fail too, there is no mesh to go on with, hence the throw.
    impl_->settings = previous;
    if (!impl_->CreateMesh()) throw std::runtime_error("navigation: the mesh could not be set up");
  }
  impl_->tiles.Clear();
  impl_->sources.Reset();
  ++impl_->mesh_version;
}

const CrowdTuning& NavigationSystem::crowdTuning() const { return impl_->tuning; }

void NavigationSystem::set_crowdTuning(const CrowdTuning& tuning) {
  impl_->tuning = tuning;
  // Intervals and the step count are held to at least 1, so an interval of 0 means every frame; a
  // maximum wait of 0 is allowed.
  impl_->tuning.shortcutEveryFrames = std::max(1, tuning.shortcutEveryFrames);
  impl_->tuning.sampleEveryFrames = std::max(1, tuning.sampleEveryFrames);
  impl_->tuning.pathStepsPerFrame = std::max(1, tuning.pathStepsPerFrame);
  impl_->tuning.maxPathWaitFrames = std::max(0, tuning.maxPathWaitFrames);
  for (NavMeshAgent* a : impl_->agents)
    if (a) {
      // Without resting, agents parked under the earlier tuning have to move back into the crowd's
      // work.
      if (!tuning.restAtRest) impl_->Wake(*a);
      ParamsChanged(*a);
    }
}

int32_t NavigationSystem::tileBudget() const { return impl_->tile_budget; }
void NavigationSystem::set_tileBudget(int32_t tiles) { impl_->tile_budget = std::max(1, tiles); }
// Gives the number in effect: after set_buildThreads(0) it returns the machine's count, not 0.
int32_t NavigationSystem::buildThreads() const {
  return static_cast<int32_t>(impl_->ThreadCount());
}
void NavigationSystem::set_buildThreads(int32_t threads) {
  impl_->build_threads = std::clamp(threads, 0, 64);
}

AvoidanceQuality NavigationSystem::avoidanceQuality() const { return impl_->quality; }

void NavigationSystem::set_avoidanceQuality(AvoidanceQuality quality) {
  impl_->quality = quality;
  // Before the first agent joins there is no crowd; the stored quality is then used when
  // EnsureCrowd makes one.
  if (!impl_->crowd) return;
  nav::ConfigureAvoidance(*impl_->crowd, quality);
  // The quality is also part of each agent's own parameters, so these are sent again.
  for (NavMeshAgent* a : impl_->agents)
    if (a) ParamsChanged(*a);
}

bool NavigationSystem::SamplePosition(Vector3 pos, float maxDistance, int32_t areaMask,
                                      NavMeshPoint& hit) {
  hit = {};
  // Written as a negation so that NaN is refused along with negative distances.
  if (!(maxDistance >= 0.0f)) return false;
  dtQueryFilter filter;
  // The filter's flags are 16 bits wide; a mask of -1 becomes 0xffff and matches a polygon with
  // any flag set.
  filter.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
  // A distance of 0 still needs a box with some size to search; the exact limit is checked further
  // down.
  const float reach = std::max(maxDistance, 1e-3f);
  const float extents[3] = {reach, reach, reach};
  dtPolyRef ref = 0;
  float out[3];
  impl_->query->findNearestPoly(Vec(pos).v, extents, &filter, &ref, out);
  if (!ref) return false;
  const Vector3 nearest = ToVector(out);
  const float distance = Vector3::Distance(pos, nearest);
  // The search box is a cube, so its corners lie beyond the limit: with maxDistance 1, a point 0.8
  // away on both x and z is in the box but 1.13 away, and is refused.
  if (distance > maxDistance) return false;
  hit = {nearest, distance, true};
  return true;
}

void NavigationSystem::UpdateCrowd(float dt) { impl_->Update(dt); }
void NavigationSystem::RebuildChangedTiles() { impl_->Rebuild(); }

size_t NavigationSystem::tileCount() const {
  size_t n = 0;
  const dtNavMesh* mesh = impl_->mesh;
  // Walks every slot the mesh has; a free slot has a null header.
  for (int i = 0; i < mesh->getMaxTiles(); ++i)
    if (mesh->getTile(i)->header) ++n;
  return n;
}

int64_t NavigationSystem::tilesBuilt() const { return impl_->tiles_built; }
size_t NavigationSystem::tilesPending() const {
  return impl_->tiles.pending();
}
// The queue may still hold requests whose agent is gone or has asked again since. Only the one
// whose id matches the agent's latest is counted, so an agent counts once at most.
size_t NavigationSystem::pathsPending() const {
  size_t n = 0;
  for (const PathRequest& r : impl_->path_requests)
    if (const NavMeshAgent* a = r.agent.get(); a && a->path_queued_ && a->path_request_ == r.id) ++n;
  return n;
}
int64_t NavigationSystem::longestPathWait() const { return impl_->longest_path_wait; }
size_t NavigationSystem::sourceCount() const { return impl_->sources.count(); }

size_t NavigationSystem::agentsInCrowd() const {
  if (!impl_->crowd) return 0;
  size_t n = 0;
  // getAgentCount is the number of slots, used or not, so the active flag has to be checked.
  for (int i = 0; i < impl_->crowd->getAgentCount(); ++i)
    if (impl_->crowd->getAgent(i)->active) ++n;
  return n;
}

dtNavMesh* NavigationSystem::detourNavMesh() { return impl_->mesh; }

void NavigationSystem::Add(NavMeshSource& source) {
  if (source.registered_) return;
  source.registered_ = true;
  impl_->sources.Add(source);
}

void NavigationSystem::Remove(NavMeshSource& source) {
  if (!source.registered_) return;
  source.registered_ = false;
  impl_->sources.Remove(source, impl_->tiles);
}

void NavigationSystem::Add(NavMeshAgent& agent) {
  if (agent.registered_) return;
  agent.registered_ = true;
  agent.join_tried_ = 0;
  impl_->AddAgent(agent);
}

// Leave comes before RemoveAgent and frees the crowd slot while crowd_index_ is still known.
// Clearing has_target_ makes the agent forget its destination.
void NavigationSystem::Remove(NavMeshAgent& agent) {
  if (!agent.registered_) return;
  agent.registered_ = false;
  impl_->Leave(agent);
  agent.has_target_ = false;
  impl_->RemoveAgent(agent);
}

// The target is first moved to the nearest mesh point, so two targets that land on the same point
// count as the same destination. With no mesh near, the raw target is stored and false returned.
bool NavigationSystem::SetDestination(NavMeshAgent& agent, Vector3 target) {
  dtPolyRef ref = 0;
  Vector3 at;
  const bool on_mesh = impl_->Nearest(target, kTargetSearch, ref, at);
  const Vector3 destination = on_mesh ? at : target;
  // The same destination again, on the way there: the path in hand stays.
  const bool same = agent.has_target_ && !agent.arrived_ && on_mesh && agent.target_on_mesh_ &&
                    destination.Equals(agent.destination_) &&
                    (agent.path_queued_ ||
                     AgentTargetState(agent) == DT_CROWDAGENT_TARGET_VALID);
  agent.has_target_ = true;
  agent.arrived_ = false;
  agent.target_on_mesh_ = on_mesh;
  agent.destination_ = destination;
  if (!same) impl_->Request(agent);
  return agent.target_on_mesh_;
}

// The agent gives up its slot and joins again at the new place, so no corridor from the old place
// is left.
bool NavigationSystem::Warp(NavMeshAgent& agent, Vector3 pos) {
  dtPolyRef ref = 0;
  Vector3 at;
  const bool found = impl_->Nearest(pos, kTargetSearch, ref, at);
  impl_->Leave(agent);
  Transform* t = agent.transform();
  t->set_position(found ? at : pos);
  // Read back from the transform, so that Update does not take the warp for a move made by game
  // code.
  agent.written_ = t->position();
  agent.arrived_ = false;
  if (agent.registered_ && found && impl_->EnsureCrowd()) {
    impl_->Join(agent);
  } else {
    // Counts as a failed try: Update leaves the agent out until the mesh changes or its object is
    // moved. Enabling the agent clears the mark.
    agent.join_tried_ = impl_->mesh_version;
  }
  return found;
}

void NavigationSystem::StoppedChanged(NavMeshAgent& agent) {
  if (!agent.stopped_) impl_->Wake(agent);
  impl_->Request(agent);
}

void NavigationSystem::ParamsChanged(NavMeshAgent& agent) {
  // Nothing to send for an agent out of the crowd, because Join works out its parameters afresh.
  if (agent.crowd_index_ < 0) return;
  // The priority is also kept per slot, so this copy has to change together with the agent's
  // value.
  impl_->slot_priority[static_cast<size_t>(agent.crowd_index_)] = agent.avoidancePriority();
  const dtCrowdAgentParams params = impl_->Params(agent);
  impl_->crowd->updateAgentParameters(agent.crowd_index_, &params);
}

Vector3 NavigationSystem::AgentPosition(const NavMeshAgent& agent) const {
  const dtCrowdAgent* ag = impl_->Agent(agent);
  return ag ? ToVector(ag->npos) : agent.transform()->position();
}

Vector3 NavigationSystem::AgentVelocity(const NavMeshAgent& agent) const {
  const dtCrowdAgent* ag = impl_->Agent(agent);
  return ag ? ToVector(ag->vel) : Vector3::zero();
}

int32_t NavigationSystem::AgentTargetState(const NavMeshAgent& agent) const {
  const dtCrowdAgent* ag = impl_->Agent(agent);
  // Out of the crowd this is the same state as having no target, so callers need no separate check
  // for a slot.
  return ag ? static_cast<int32_t>(ag->targetState)
            : static_cast<int32_t>(DT_CROWDAGENT_TARGET_NONE);
}

bool NavigationSystem::AgentPartial(const NavMeshAgent& agent) const {
  const dtCrowdAgent* ag = impl_->Agent(agent);
  return ag && ag->partial;
}

}  // namespace fg
