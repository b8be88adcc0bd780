/*
 * Lets visitors into the park in waves. Start sets the wave timer, makes the gate known to the
 * registry and books the first wave; later waves come from Update when the timer runs out.
 * CreateNext turns one wave into separate delayed calls, and each call makes one visitor through
 * CreateNPC, provided the mesh search from the spawn point succeeds at that moment.
 */
#include "visitors/park_door_building.h"

#include "economy/building_manager.h"
#include "framework/delay/fuction_delay_run.h"
#include "framework/math/random_helper.h"
#include "framework/templates/resource_helper.h"
#include "game_floor/floor_landing.h"
#include "persistence/game_data_config.h"
#include "runtime/core/log.h"
#include "runtime/navigation/nav_mesh.h"
#include "runtime/navigation/nav_mesh_agent.h"
#include "runtime/resources/fields.h"
#include "runtime/scene/game_object.h"
#include "runtime/scene/runtime.h"
#include "visitors/agent_move.h"

namespace fg {

namespace {
constexpr float kDefaultWavePeriod = 10.0f;

TwoInt WaveSize() {
  const GameDataConfig* config = GameDataConfig::instance.get();
  return config ? config->NPCCreatCount : TwoInt{1, 3};
}
}  // namespace

void ParkDoorBuilding::Start() {
  const GameDataConfig* config = GameDataConfig::instance.get();
  // The first wave, 3 s in, zeroes this timer again, so with a period of 10 s the waves start at
  // about 3, 13 and 23 s.
  BornCD.ResetCoolTime(config ? config->NPCCreateTime : kDefaultWavePeriod, 0.0f);
  Ref<ParkDoorBuilding> self = this;
  // The delayed call may come after the gate is destroyed; the reference then reads null and no
  // wave starts.
  FuctionDelayRun::DelayCall(gameObject(), kFirstWaveDelay, [self] {
    if (self) self->CreateNext();
  });
  if (BuildingManager* registry = BuildingManager::instance.get()) registry->door = this;
  if (!npcBornPos)
    Log::Warning("ParkDoorBuilding " + gameObject()->name() +
                 ": field npcBornPos is not set; the gate makes no visitors");
  if (!npcOutToParkPos)
    Log::Warning("ParkDoorBuilding " + gameObject()->name() +
                 ": field npcOutToParkPos is not set; leaving visitors stop where they are");

  // The probe stands in the gate's keeping and is not used further.
  if (GameObject* probe = ResourceHelper::LoadRes(kProbePath)) {
    probe->transform()->SetParent(transform(), false);
    checkAI = probe->GetComponentInChildren<NavMeshAgent>(true);
    if (!checkAI)
      Log::Warning(kProbePath +
                   ": the template has no NavMeshAgent (ParkDoorBuilding field checkAI)");
  }
}

void ParkDoorBuilding::Update() {
  BornCD.Update(Time::deltaTime());
  if (BornCD.IsColdDown()) {
    BornCD.mLeft = 0.0f;
    CreateNext();
  }
}

bool ParkDoorBuilding::isNavMeshReady() {
  // Cleared first, so that after a failed search lastHit does not give an earlier point.
  hit = NavMeshPoint{};
  GameObject* born = npcBornPos.get();
  if (!born) return false;
  return NavMesh::SamplePosition(born->transform()->position(), hit, kMeshSearch,
                                 NavMesh::kAnyArea);
}

void ParkDoorBuilding::CreateNext() {
  BornCD.mLeft = 0.0f;
  const int32_t count = WaveSize().RandInt();
  Ref<ParkDoorBuilding> self = this;
  for (int32_t i = 0; i < count; ++i) {
    // Visitor i comes 0.5 × i seconds on plus its own jitter: the third (i = 2) after 1 to 1.2 s.
    // The jitter is shorter than the spacing, so the visitors keep their order.
    const float delay =
        RandomHelper::Range(0.0f, kJitter) + kVisitorSpacing * static_cast<float>(i);
    FuctionDelayRun::DelayCall(gameObject(), delay, [self] {
      if (self) self->CreateNPC();
    });
  }
}

void ParkDoorBuilding::CreateNPC() {
  // Without a mesh this visitor is dropped, not put off; success also means npcBornPos is set,
  // which the Warp below relies on.
  if (!isNavMeshReady()) return;
  GameObject* visitor = ResourceHelper::LoadRes(kVisitorPath);
  if (!visitor) return;
  // Visitors belong to the level the gate stands in and go with it.
  visitor->transform()->SetParent(transform()->root(), false);
  AgentMove* move = visitor->GetComponent<AgentMove>();
  if (!move || !move->agent) {
    if (!reportedNoAgent)
      Log::Error(kVisitorPath +
                 ": the visitor template has no NavMeshAgent (AgentMove field "
                 "agent); its visitors are not let in");
    reportedNoAgent = true;
    Destroy(visitor);
    return;
  }
  move->Warp(FloorLanding::GetFloorPos(npcBornPos->transform()->position()));
}

void ParkDoorBuilding::VisitFields(FieldVisitor& v) {
  FG_FIELD(v, npcBornPos);
  FG_FIELD(v, npcOutToParkPos);
}

}  // namespace fg
