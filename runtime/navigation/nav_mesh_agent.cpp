/*
 * The agent component's side of navigation: it keeps the settings and flags, and asks the
 * runtime's NavigationSystem for whatever depends on the crowd. Setters clamp their value, store
 * it and then tell the system, which passes it on if the agent has a crowd slot. Enabling only
 * registers the agent; the crowd slot comes later, in the system's frame step. The path queries
 * combine the agent's own flags with the state Detour holds for its slot.
 */
#include "runtime/navigation/nav_mesh_agent.h"

#include <DetourCrowd.h>

#include <algorithm>

#include "runtime/navigation/navigation_system.h"
#include "runtime/resources/fields.h"
#include "runtime/scene/game_object.h"
#include "runtime/scene/transform.h"

namespace fg {

NavigationSystem* NavMeshAgent::system() const {
  if (!system_) system_ = &gameObject()->runtime()->system<NavigationSystem>();
  return system_;
}

void NavMeshAgent::set_speed(float v) {
  // With 0 as the first argument a NaN also becomes 0, because the comparison inside max is false
  // for it.
  speed_ = std::max(0.0f, v);
  system()->ParamsChanged(*this);
}
void NavMeshAgent::set_acceleration(float v) {
  acceleration_ = std::max(0.0f, v);
  system()->ParamsChanged(*this);
}
void NavMeshAgent::set_radius(float v) {
  // The floor keeps the radius above zero; -2, 0 and NaN each become 0.01.
  radius_ = std::max(0.01f, v);
  system()->ParamsChanged(*this);
}
void NavMeshAgent::set_height(float v) {
  height_ = std::max(0.01f, v);
  system()->ParamsChanged(*this);
}
void NavMeshAgent::set_avoidancePriority(int32_t p) {
  avoidance_priority_ = std::clamp(p, 0, 99);
  system()->ParamsChanged(*this);
}

Vector3 NavMeshAgent::destination() const {
  return has_target_ ? destination_ : transform()->position();
}

bool NavMeshAgent::SetDestination(Vector3 target) {
  gameObject()->WakeComponents();  // whoever waits for the agent to arrive looks again
  return system()->SetDestination(*this, target);
}

Vector3 NavMeshAgent::nextPosition() const { return system()->AgentPosition(*this); }

Vector3 NavMeshAgent::velocity() const { return system()->AgentVelocity(*this); }

void NavMeshAgent::set_isStopped(bool v) {
  // Setting the same value again must not reach StoppedChanged, which would request the path anew.
  if (stopped_ == v) return;
  stopped_ = v;
  system()->StoppedChanged(*this);
}

bool NavMeshAgent::Warp(Vector3 pos) { return system()->Warp(*this, pos); }

bool NavMeshAgent::hasPath() const {
  // Out of the crowd the state reads as DT_CROWDAGENT_TARGET_NONE, so the answer is then false.
  return has_target_ && !arrived_ &&
         system()->AgentTargetState(*this) == DT_CROWDAGENT_TARGET_VALID;
}

bool NavMeshAgent::pathPending() const {
  if (!has_target_ || !target_on_mesh_ || stopped_ || arrived_) return false;
  if (crowd_index_ < 0) return registered_;  // waits to join the crowd
  // Checked before Detour's state, because a request still in the system's own queue has not been
  // handed to the crowd.
  if (path_queued_) return true;
  const int32_t state = system()->AgentTargetState(*this);
  return state == DT_CROWDAGENT_TARGET_REQUESTING ||
         state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

// Having no destination counts as complete. An agent out of the crowd has neither a failed state
// nor a partial flag, so with a target on the mesh it reads as complete too.
NavMeshPathStatus NavMeshAgent::pathStatus() const {
  if (!has_target_) return NavMeshPathStatus::PathComplete;
  if (!target_on_mesh_ || system()->AgentTargetState(*this) == DT_CROWDAGENT_TARGET_FAILED)
    return NavMeshPathStatus::PathInvalid;
  return system()->AgentPartial(*this) ? NavMeshPathStatus::PathPartial
                                       : NavMeshPathStatus::PathComplete;
}

void NavMeshAgent::VisitFields(FieldVisitor& v) {
  // Each value passes through a local so that whatever the visitor writes is clamped as in the
  // setters, while the crowd is told just once, at the end.
  float f = speed_;
  Visit(v, "speed", f);
  speed_ = std::max(0.0f, f);
  FG_FIELD(v, angularSpeed);
  f = acceleration_;
  Visit(v, "acceleration", f);
  acceleration_ = std::max(0.0f, f);
  f = radius_;
  Visit(v, "radius", f);
  radius_ = std::max(0.01f, f);
  f = height_;
  Visit(v, "height", f);
  height_ = std::max(0.01f, f);
  FG_FIELD(v, stoppingDistance);
  FG_FIELD(v, updateRotation);
  int32_t p = avoidance_priority_;
  Visit(v, "avoidancePriority", p);
  avoidance_priority_ = std::clamp(p, 0, 99);
  if (crowd_index_ >= 0) system()->ParamsChanged(*this);
}

void NavMeshAgent::OnEnable() { system()->Add(*this); }

void NavMeshAgent::OnDisable() {
  // The system's destructor clears the flag, so an agent switched off after that does not call
  // through its kept pointer.
  if (registered_) system()->Remove(*this);
}

}  // namespace fg
