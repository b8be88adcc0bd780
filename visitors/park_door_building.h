#pragma once
// The park gate: makes visitors in waves at its spawn point while a navigation mesh lies near
// it, and holds the exit point that leaving visitors walk to. It registers as the building
// registry's door but is no building.
#include <string>

#include "framework/timers/cool_time.h"
#include "runtime/core/ref.h"
#include "runtime/navigation/navigation_system.h"
#include "runtime/scene/component.h"

namespace fg {

class NavMeshAgent;

class ParkDoorBuilding : public Component {
 public:
  static inline const std::string kVisitorPath = "Prefab/NPC_AI";
  static inline const std::string kProbePath = "Prefab/NPC_AITest";
  // Seconds from the first frame to the first wave, and between the visitors of a wave.
  static constexpr float kFirstWaveDelay = 3.0f;
  static constexpr float kVisitorSpacing = 0.5f;
  static constexpr float kJitter = 0.2f;
  // How far from the spawn point the mesh may lie.
  static constexpr float kMeshSearch = 1000.0f;

  Ref<GameObject> npcBornPos;
  Ref<GameObject> npcOutToParkPos;

  // A mesh point within 1000 units of the spawn point (kept in `hit`).
  bool isNavMeshReady();
  // Starts a wave: restarts the wave timer and schedules 1 to n visitors 0.5 s apart.
  void CreateNext();
  // One visitor at the floor under the spawn point; nobody while there is no mesh.
  void CreateNPC();

  const CoolTime& bornCD() const { return BornCD; }
  const NavMeshPoint& lastHit() const { return hit; }
  NavMeshAgent* probeAgent() const { return checkAI.get(); }

  void Start() override;
  void Update() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  CoolTime BornCD{3.2f};
  NavMeshPoint hit;
  Ref<NavMeshAgent> checkAI;
  // The template has been found without a navigation agent (said once in the log).
  bool reportedNoAgent = false;
};

}  // namespace fg
