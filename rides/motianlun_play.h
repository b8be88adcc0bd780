#pragma once
// The Ferris wheel: a wheel turning 0.1° a physics step about its axle, whose cabins hang
// upright. One visitor at a time is taken from the ride's queue (paying at once), walks to the
// boarding point and waits there; each cabin opens its door when it comes down near the bottom
// point with a rider aboard (who gets out onto the floor below that point and walks on) or when
// the waiting visitor can board, and takes the waiting visitor in if the wheel has room. A rider
// stays aboard for one full turn. The shop's item count is the visitors who have paid and not
// yet got out.
#include <cstdint>
#include <vector>

#include "framework/timers/cool_time.h"
#include "framework/timers/lerp_move_pos.h"
#include "runtime/core/ref.h"
#include "runtime/scene/component.h"

namespace fg {

class NpcAI;
class ShopBuilding;
class motianlunPlay;

enum class seatMoveState : int32_t { start = 0, moving = 1, openIngDoor = 2, waitChangeMan = 3 };
enum class doorState : int32_t { opening = 0, closing = 1, open = 2, close = 3 };

// A cabin: child 0 is its door, child 2 its seat point.
class motianlunSeat : public Component {
 public:
  static constexpr Vector3 kSitOffset{-0.06f, -0.7f, 0.5f};
  static constexpr float kDoorOpenAngle = 140.0f;

  seatMoveState state = seatMoveState::moving;
  Ref<NpcAI> npc;
  Ref<motianlunPlay> mt;
  Ref<GameObject> seatPos;
  Ref<GameObject> door;
  LerpChangeValue openDoorRate;

  void DoorOpen();
  void DoorClose();
  bool IsNearDownPos() const;
  bool IsFarDownPos() const;
  // The rider gets out onto the floor below the wheel's bottom point and walks on.
  void RemoveFromSeat();
  doorState door_state() const { return doorState_; }
  // Child 0 and child 2 exist.
  bool isComplete() const { return door && seatPos; }

  void Start() override;
  void Update() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  void AddToseat(NpcAI* vnpc);
  float DownPosSqrDistance() const;

  float downPosSqrDistance = 23.0f;
  doorState doorState_ = doorState::close;
};

class motianlunPlay : public Component {
 public:
  // Degrees per physics step about the local z axis.
  static constexpr float kTurnPerStep = -0.1f;

  Ref<ShopBuilding> shop;
  // Where the next rider waits; the bottom point that the cabins pass.
  Ref<GameObject> UpPos;
  Ref<GameObject> DownPos;
  std::vector<Ref<motianlunSeat>> seatList;
  Ref<NpcAI> waitUpNPC;
  Ref<NpcAI> comingNPC;

  // The wheel has room and a visitor waits at the boarding point.
  bool IsUpNPCReady();
  void CheckNpcComing();
  bool isOff() const { return off; }
  int32_t Riders() const;
  // The wheel's angle about its axle, degrees.
  float angle() const { return wheelAngle; }

  void Start() override;
  void FixedUpdate() override;
  void Update() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  void AddToReadyNPC(NpcAI* vnpc);

  CoolTime paiduiEnterCD{0.25f};
  float wheelAngle = 0.0f;
  bool off = false;
};

}  // namespace fg
