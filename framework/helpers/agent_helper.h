#pragma once
// The arrival test of a navigation agent.
namespace fg {

class NavMeshAgent;

class AgentHelper {
 public:
  // Within 1 unit of its destination on the floor plane (height ignored); false without an agent.
  static bool IsCompliteMove(const NavMeshAgent* agent);
};

}  // namespace fg
