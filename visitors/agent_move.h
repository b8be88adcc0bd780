#pragma once
// The one way game code drives a visitor's navigation agent: a move state to poll, a time-out
// that ends a move by placing the visitor at its target, and a frozen state for ride seats. The
// agent is switched on only while the visitor walks.
#include <cmath>
#include <cstdint>

#include "framework/timers/cool_time.h"
#include "runtime/core/ref.h"
#include "runtime/core/vector3.h"
#include "runtime/scene/component.h"

namespace fg {

class NavMeshAgent;

enum class AgentMoveState : int32_t { stoped = 0, moving = 1, freezed = 2 };

class AgentMove : public Component {
 public:
  // The agent driven; when left empty, the first one on the object or its children.
  Ref<NavMeshAgent> agent;
  // The last target given to StartMove.
  Vector3 targetPos;

  void StartMove(Vector3 pos);
  Vector3 destination() const;
  void set_destination(Vector3 pos) { StartMove(pos); }
  void StopMove();
  // Ends the move at once with the visitor at targetPos.
  void BreakMove();
  // Places the agent (and the visitor) without a path; the state is kept.
  void Warp(Vector3 pos);
  void SetFreeze();
  // Switches the agent on; a frozen visitor stays frozen until the next move or stop.
  void SetUnFreeze();
  bool isFreeze() const { return state == AgentMoveState::freezed; }
  // Not moving, arrived within 1 unit, or out of time.
  bool IsMoveEnd() const;
  void SetPriority(int32_t p);

  AgentMoveState moveState() const { return state; }
  const CoolTime& timeOut() const;

  void Awake() override;
  void Update() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  void SetState(AgentMoveState s);
  // Sleeps while held still on its way (Component::SleepHooks); CatchUp counts the frames slept.
  void Rest();
  void CatchUp() const;

  AgentMoveState state = AgentMoveState::stoped;
  mutable CoolTime moveTimeOut{2.0f};
  Vector3 last_at_{NAN, NAN, NAN};  // where the last frame left it
  mutable int64_t rest_from_ = -1;  // frames updated when it fell asleep; -1 awake
  float rest_dt_ = 0.0f;
};

}  // namespace fg
