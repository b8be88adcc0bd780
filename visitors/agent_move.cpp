#include "visitors/agent_move.h"

#include "framework/helpers/agent_helper.h"
#include "persistence/game_data_config.h"
#include "runtime/navigation/nav_mesh_agent.h"
#include "runtime/resources/component_registry.h"
#include "runtime/resources/fields.h"
#include "runtime/scene/game_object.h"
#include "runtime/scene/runtime.h"

namespace fg {

FG_REGISTER_COMPONENT(AgentMove);

namespace {
constexpr float kDefaultTimeOut = 2.0f;
}  // namespace

void AgentMove::Awake() {
  const GameDataConfig* config = GameDataConfig::instance.get();
  moveTimeOut.ResetCoolTime(config ? config->NPCMoveTimeOut : kDefaultTimeOut, 0.0f);
  if (!agent) agent = GetComponentInChildren<NavMeshAgent>();
}

void AgentMove::StartMove(Vector3 pos) {
  SetUnFreeze();
  moveTimeOut.mLeft = 0.0f;
  if (NavMeshAgent* a = agent.get()) {
    a->set_enabled(true);
    a->set_isStopped(false);
  }
  targetPos = pos;
  if (NavMeshAgent* a = agent.get()) a->set_destination(pos);
  SetState(AgentMoveState::moving);
}

void AgentMove::SetState(AgentMoveState s) {
  state = s;
  // The visitor's mind and this move watch the state; they rest while it stands.
  gameObject()->WakeComponents();
}

Vector3 AgentMove::destination() const {
  const NavMeshAgent* a = agent.get();
  return a ? a->destination() : targetPos;
}

void AgentMove::StopMove() {
  if (NavMeshAgent* a = agent.get(); a && a->enabled()) {
    a->set_isStopped(true);
    a->set_enabled(false);
  }
  SetState(AgentMoveState::stoped);
}

void AgentMove::BreakMove() {
  if (NavMeshAgent* a = agent.get()) {
    a->Warp(targetPos);
    if (a->enabled()) {
      a->set_isStopped(true);
      a->set_enabled(false);
    }
  }
  transform()->set_position(targetPos);
  StopMove();
}

void AgentMove::Warp(Vector3 pos) {
  if (NavMeshAgent* a = agent.get()) a->Warp(pos);
}

void AgentMove::SetFreeze() {
  SetState(AgentMoveState::freezed);
  if (NavMeshAgent* a = agent.get()) a->set_enabled(false);
}

void AgentMove::SetUnFreeze() {
  if (NavMeshAgent* a = agent.get()) a->set_enabled(true);
}

bool AgentMove::IsMoveEnd() const {
  return state != AgentMoveState::moving || AgentHelper::IsCompliteMove(agent.get()) ||
         moveTimeOut.IsColdDown();
}

void AgentMove::SetPriority(int32_t p) {
  if (NavMeshAgent* a = agent.get()) a->set_avoidancePriority(p);
}

void AgentMove::Update() {
  if (state != AgentMoveState::moving) {
    SleepHooks();  // until the next move (SetState wakes it)
    return;
  }
  if (AgentHelper::IsCompliteMove(agent.get())) {
    StopMove();
    return;
  }
  if (moveTimeOut.IsColdDown()) return;
  moveTimeOut.Update(Time::deltaTime());
  if (moveTimeOut.IsColdDown()) {
    BreakMove();
    moveTimeOut.mLeft = 0.0f;
  }
}

void AgentMove::VisitFields(FieldVisitor& v) {
  FG_FIELD(v, agent);
  FG_FIELD(v, targetPos);
}

}  // namespace fg
