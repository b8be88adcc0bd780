#include "visitors/agent_move.h"

#include <algorithm>
#include <cstring>

#include "framework/helpers/agent_helper.h"
#include "persistence/game_data_config.h"
#include "runtime/navigation/nav_mesh_agent.h"
#include "runtime/resources/fields.h"
#include "runtime/scene/game_object.h"
#include "runtime/scene/runtime.h"

namespace fg {

namespace {
constexpr float kDefaultTimeOut = 2.0f;
}  // namespace

void AgentMove::Awake() {
  const GameDataConfig* config = GameDataConfig::instance.get();
  moveTimeOut.ResetCoolTime(config ? config->NPCMoveTimeOut : kDefaultTimeOut, 0.0f);
  if (!agent) agent = GetComponentInChildren<NavMeshAgent>();
  transform()->AddMoveWaker(this);
}

void AgentMove::StartMove(Vector3 pos) {
  SetUnFreeze();
  rest_from_ = -1;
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

// Puts agent and object on the target, so that neither is left at the old spot. The agent is
// already off when StopMove runs, which then only sets the state.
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
  CatchUp();
  rest_from_ = -1;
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
    return;
  }
  Rest();
}

void AgentMove::Rest() {
  // A walker stays up; one held still (behind others, at a target out of reach) can only end its
  // move by moving, by a new order (both wake it) or by the time-out, which it sleeps until.
  const Vector3 at = transform()->position();
  if (std::memcmp(&at, &last_at_, sizeof at) != 0) {
    last_at_ = at;
    return;
  }
  const float dt = Time::deltaTime();
  if (dt <= 0.0f) return;
  int64_t frames = 0;
  for (float left = moveTimeOut.mLeft; left < moveTimeOut.mMax;
       left = std::min(left + dt, moveTimeOut.mMax))
    ++frames;
  if (frames <= 1) return;
  rest_from_ = Runtime::Current()->framesUpdated() + 1;
  rest_dt_ = dt;
  SleepHooks(frames, true);
}

void AgentMove::CatchUp() const {
  if (rest_from_ < 0) return;
  // The time-out as the frames slept through would have counted it, each of the same length.
  for (int64_t f = gameObject()->runtime()->framesUpdated() - rest_from_; f > 0; --f)
    moveTimeOut.Update(rest_dt_);
  rest_from_ = std::max(rest_from_, gameObject()->runtime()->framesUpdated());
}

const CoolTime& AgentMove::timeOut() const {
  CatchUp();
  return moveTimeOut;
}

void AgentMove::VisitFields(FieldVisitor& v) {
  FG_FIELD(v, agent);
  FG_FIELD(v, targetPos);
}

}  // namespace fg
