// Agents joining and leaving the crowd, and the crowd's frame.
#include <algorithm>

#include "runtime/navigation/crowd_config.h"
#include "runtime/navigation/crowd_growth.h"
#include "runtime/navigation/navigation_system_impl.h"
#include "runtime/scene/transform.h"

namespace fg {

using namespace nav;

bool NavigationSystem::Impl::EnsureCrowd() {
  if (crowd) return true;
  crowd = NewCrowd(kFirstCrowdSize, settings.agentRadius, mesh, quality);
  if (!crowd) return false;
  crowd_capacity = kFirstCrowdSize;
  by_index.assign(static_cast<size_t>(crowd_capacity), nullptr);
  slot_priority.assign(static_cast<size_t>(crowd_capacity), 0);
  return true;
}

bool NavigationSystem::Impl::GrowCrowd() {
  const int capacity = crowd_capacity * 2;
  dtCrowd* bigger = nav::GrowCrowd(*crowd, capacity, settings.agentRadius, mesh, quality);
  if (!bigger) return false;
  dtFreeCrowd(crowd);
  crowd = bigger;
  crowd_capacity = capacity;
  by_index.resize(static_cast<size_t>(capacity), nullptr);
  slot_priority.resize(static_cast<size_t>(capacity), 0);
  return true;
}

dtCrowdAgentParams NavigationSystem::Impl::Params(const NavMeshAgent& a) const {
  return AgentParams(a.radius(), a.height(), a.speed(), a.acceleration(), quality, a.gives_way_,
                     tuning);
}

bool NavigationSystem::Impl::Join(NavMeshAgent& a) {
  Transform* t = a.transform();
  const float extents[3] = {std::max(2.0f * a.radius(), 1.0f), std::max(a.height(), 1.0f),
                            std::max(2.0f * a.radius(), 1.0f)};
  dtPolyRef ref = 0;
  Vector3 at;
  if (!Nearest(t->position(), extents, ref, at)) {
    a.join_tried_ = mesh_version;
    a.written_ = t->position();
    return false;
  }
  const dtCrowdAgentParams params = Params(a);
  int idx = crowd->addAgent(Vec(at).v, &params);
  if (idx < 0) {
    if (!GrowCrowd()) return false;
    idx = crowd->addAgent(Vec(at).v, &params);
    if (idx < 0) return false;
  }
  a.crowd_index_ = idx;
  a.parked_ = false;
  by_index[static_cast<size_t>(idx)] = &a;
  slot_priority[static_cast<size_t>(idx)] = a.avoidancePriority();
  if (!t->position().Equals(at)) t->set_position(at);
  a.written_ = t->position();
  Request(a);
  return true;
}

void NavigationSystem::Impl::Leave(NavMeshAgent& a) {
  a.path_queued_ = false;
  a.parked_ = false;
  if (a.crowd_index_ < 0) return;
  crowd->removeAgent(a.crowd_index_);
  by_index[static_cast<size_t>(a.crowd_index_)] = nullptr;
  a.crowd_index_ = -1;
}

void NavigationSystem::Impl::AddAgent(NavMeshAgent& a) {
  a.list_index_ = agents.size();
  agents.push_back(&a);
}

// Leaves a hole; the list closes up once holes are half of it, so each removal costs O(1)
// amortised and the order stays.
void NavigationSystem::Impl::RemoveAgent(NavMeshAgent& a) {
  agents[a.list_index_] = nullptr;
  if (++agent_holes * 2 < agents.size() || agents.size() < 64) return;
  std::erase(agents, nullptr);
  for (size_t i = 0; i < agents.size(); ++i) agents[i]->list_index_ = i;
  agent_holes = 0;
}

void NavigationSystem::Impl::Update(float dt) {
  ++frame;
  if (agents.size() == agent_holes || !EnsureCrowd()) return;
  for (size_t i = 0; i < agents.size(); ++i) {  // Join may grow the list's crowd, not the list
    NavMeshAgent* a = agents[i];
    if (!a) continue;
    const bool moved = !a->transform()->position().Equals(a->written_);
    if (a->crowd_index_ < 0) {
      if (moved || a->join_tried_ != mesh_version) Join(*a);
    } else if (moved) {  // put somewhere else by game code: the crowd follows
      const bool queued = a->path_queued_;
      Leave(*a);
      Join(*a);
      if (queued && !a->path_queued_) Request(*a);
    }
  }
  PlanRequests();
  // With every agent at rest a crowd step would only file them in its grid again.
  if (!SettleFlags()) return;
  crowd->update(dt, nullptr);
  FacingTurn turn;
  for (NavMeshAgent* a : agents) {
    if (!a || a->parked_) continue;
    const dtCrowdAgent* ag = Agent(*a);
    if (!ag) continue;
    Transform* t = a->transform();
    if (ag->state == DT_CROWDAGENT_STATE_INVALID) {  // its ground was rebuilt away
      Leave(*a);
      a->join_tried_ = 0;
      continue;
    }
    const Vector3 p = ToVector(ag->npos);
    const Vector3 v{ag->vel[0], 0.0f, ag->vel[2]};
    const bool turns = a->updateRotation && v.squaredLength() > 1e-4f;
    // Read before the move: read after it, the rotation would be worked out afresh between the
    // two writes, and the second write would mark the object's subtree moved all over again.
    const Quaternion facing = turns ? t->rotation() : Quaternion::identity();
    if (!p.Equals(a->written_)) {
      t->set_position(p);
      // A root object reads back exactly what was set; one under a parent may round.
      a->written_ = t->parent() ? t->position() : p;
    }
    if (turns) t->set_rotation(turn(facing, FacingAlong(v), a->angularSpeed * dt));
    if (WantsToGo(*a) && !a->path_queued_) {
      const float reach = std::max(a->stoppingDistance, kArriveDistance);
      const float dx = a->destination_.x - p.x, dz = a->destination_.z - p.z;
      if (dx * dx + dz * dz <= reach * reach) {
        a->arrived_ = true;
        crowd->resetMoveTarget(a->crowd_index_);
      }
    }
    // At rest once it has come to a stop with nowhere to go.
    if (!WantsToGo(*a) && !a->path_queued_ && v.squaredLength() < 1e-4f) Rest(*a);
  }
}

}  // namespace fg
