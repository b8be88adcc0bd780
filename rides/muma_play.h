#pragma once
// The carousel: a turning platform whose seats are sold to the ride's queue one visitor every
// 0.25 s (each pays on boarding). When the cycle's seats are sold and every rider sits, the
// platform turns 0.4° a frame for 20 s; then all riders get off together onto the floor below
// their seats and walk on, and boarding starts again 3.5 s later. The shop's item count is the
// cycle's free seats; its capacity is the shop's getMaxCount().
#include <cstdint>
#include <vector>

#include "framework/timers/cool_time.h"
#include "runtime/core/ref.h"
#include "runtime/scene/component.h"

namespace fg {

class NpcAI;
class ShopBuilding;

enum class mumaState : int32_t {
  waitNPC_Paidui = 0,  // boarding
  waitNPC_Moving = 1,  // seats sold, waiting for every rider to sit
  waitNPC_Going = 2,   // riders off, pause before boarding
  playing = 3,         // turning
};

// A seat; its first child is the seat point, whose forward is where the rider faces.
class MumaSeat : public Component {
 public:
  // Where the rider sits, in the seat point's space.
  static constexpr Vector3 kSitOffset{0.0f, -0.88f, 2.51f};

  Ref<NpcAI> npc;

  bool IsReadyToPlay() const { return !npc || IsNPCMoveEnd; }
  bool isSeated() const { return npc && IsNPCMoveEnd; }
  // Sends the visitor to the floor below the seat (a rider still here gets off first).
  void NpcMoveToSeat(NpcAI* vnpc);
  // The rider gets off onto the floor below where it sat and walks on.
  void RemoveFromSeat();
  void StopPlay() { RemoveFromSeat(); }

  // Seats the rider once its walk has ended.
  void LateUpdate() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  bool IsNPCMoveEnd = false;
};

class MumaPlay : public Component {
 public:
  // Degrees a frame the platform turns about its vertical axis.
  static constexpr float kTurnPerFrame = -0.4f;

  mumaState state = mumaState::waitNPC_Paidui;

  void StartPlay();
  // Every rider off, every seat free, the free-seat count back to the capacity.
  void StopPlay();

  ShopBuilding* shop() const { return mumaShop.get(); }
  // Off when the platform has no seat or no shop.
  bool isOff() const { return off; }
  int32_t freeSeats() const { return static_cast<int32_t>(mumaSeats.size()); }
  const std::vector<Ref<MumaSeat>>& soldSeats() const { return waitingMumaSeats; }
  int32_t Riders() const;

  void Start() override;
  void Update() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  void AddToSeat(NpcAI* vnpc);
  void Board();

  Ref<ShopBuilding> mumaShop;
  std::vector<Ref<MumaSeat>> mumaSeats;         // free
  std::vector<Ref<MumaSeat>> waitingMumaSeats;  // sold this cycle, in boarding order
  CoolTime playTime{20.0f};
  CoolTime paiduiEnterCD{0.25f};
  CoolTime goingCD{3.5f};
  bool off = false;
};

}  // namespace fg
