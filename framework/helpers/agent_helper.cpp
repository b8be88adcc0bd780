/*
 * Judges arrival from the agent's current destination and next position alone, keeping no state
 * between calls.
 */
#include "framework/helpers/agent_helper.h"

#include "runtime/navigation/nav_mesh_agent.h"

namespace fg {

bool AgentHelper::IsCompliteMove(const NavMeshAgent* agent) {
  if (!agent) return false;
  Vector3 d = agent->destination() - agent->nextPosition();
  d.y = 0.0f;
  // Both sides are squared: offsets 0.5 and 0.5 give 0.5, arrived; 1 and 1 give 2, not yet.
  return d.squaredLength() <= 1.0f;
}

}  // namespace fg
