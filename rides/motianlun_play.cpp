/*
 * Runs a Ferris wheel whose cabins exchange riders as they pass DownPos. The wheel's Update takes
 * one paying visitor at a time from the shop's queue, walks him to UpPos and holds him in
 * waitUpNPC, while FixedUpdate keeps the wheel turning. Each cabin runs its own cycle of states:
 * near DownPos it opens, lets its rider out and takes the waiting visitor, then closes once it has
 * moved away. The shop's itemCount ties the two together: it rises at payment and falls when a
 * rider gets off. The wheel's Start must link the cabins first, because a cabin without a wheel
 * does nothing.
 */
#include "rides/motianlun_play.h"

#include <string>

#include "economy/shop_building.h"
#include "framework/math/rotation_helper.h"
#include "game_floor/floor_landing.h"
#include "game_floor/level_info_config.h"
#include "runtime/core/log.h"
#include "runtime/resources/fields.h"
#include "runtime/scene/runtime.h"
#include "visitors/agent_move.h"
#include "visitors/npc_ai.h"
#include "visitors/npc_line.h"

namespace fg {

// --- a cabin ---------------------------------------------------------------------------------

void motianlunSeat::Start() {
  Transform* t = transform();
  // Children are found by position: 0 is the door, 2 the seat point. Reordering a cabin's children
  // breaks this.
  if (t->childCount() > 0) door = t->GetChild(0)->gameObject();
  if (t->childCount() > 2) seatPos = t->GetChild(2)->gameObject();
  openDoorRate.rate.rateSpeed = openDoorRate.rate.rateSpeedNow = 0.05f;
}

void motianlunSeat::DoorOpen() {
  openDoorRate.rate.rateSpeed = openDoorRate.rate.rateSpeedNow = 0.05f;
  doorState_ = doorState::opening;
  // Starting from the door's present angle lets a door that is still closing swing back without a
  // jump.
  openDoorRate.Restart(door ? door->transform()->localEulerAngles().y : 0.0f, kDoorOpenAngle);
}

void motianlunSeat::DoorClose() {
  openDoorRate.rate.rateSpeed = openDoorRate.rate.rateSpeedNow = 0.07f;
  doorState_ = doorState::closing;
  openDoorRate.Restart(door ? door->transform()->localEulerAngles().y : 0.0f, 0.0f);
}

float motianlunSeat::DownPosSqrDistance() const {
  const motianlunPlay* wheel = mt.get();
  // The huge distance makes a cabin that cannot be measured count as far, never as near.
  if (!door || !wheel || !wheel->DownPos) return 1e30f;
  return (door->transform()->position() - wheel->DownPos->transform()->position()).squaredLength();
}

// Both sides are squared, so a threshold of 4 means a distance of 2 units.
bool motianlunSeat::IsNearDownPos() const { return DownPosSqrDistance() <= downPosSqrDistance; }
bool motianlunSeat::IsFarDownPos() const { return DownPosSqrDistance() >= downPosSqrDistance; }

void motianlunSeat::AddToseat(NpcAI* vnpc) {
  if (!vnpc) return;
  npc = vnpc;
  // The walker is frozen before the visitor is attached to the seat, and stays so until
  // RemoveFromSeat.
  if (AgentMove* walk = vnpc->agent.get()) walk->SetFreeze();
  vnpc->PlaySit(1);
  Transform* body = vnpc->transform();
  Transform* point = seatPos->transform();
  body->SetParent(point, false);
  body->set_localPosition(kSitOffset);
  RotationHelper::LerpRotateYTo(body, body->position() + point->forward(), 1.0f);
}

void motianlunSeat::RemoveFromSeat() {
  NpcAI* rider = npc.get();
  if (!rider) return;
  AgentMove* walk = rider->agent.get();
  if (walk) walk->SetUnFreeze();
  rider->PlayStop();
  Transform* body = rider->transform();
  // The rider leaves the cabin's hierarchy first; otherwise the wheel would go on carrying him.
  body->SetParent(LevelInfoConfig::levelRoot.get(), true);
  motianlunPlay* wheel = mt.get();
  const Vector3 out = FloorLanding::GetFloorPos(
      wheel && wheel->DownPos ? wheel->DownPos->transform()->position() : body->position());
  body->set_position(out);
  // The walker is warped to the same point before it gets its next goal, so the walk starts from
  // the exit.
  if (walk) walk->Warp(out);
  rider->MoveToNextPos();
  npc.Reset();
  if (ShopBuilding* s = wheel ? wheel->shop.get() : nullptr) {
    // Frees the place taken at payment. An empty cabin returned earlier, so the count drops once
    // per rider.
    s->set_itemCount(s->itemCount() - 1);
    s->flushCount();
  }
}

void motianlunSeat::Update() {
  if (!isComplete() || !mt || mt->isOff()) return;
  if (doorState_ == doorState::opening || doorState_ == doorState::closing) {
    openDoorRate.AddRate();
    door->transform()->set_localEulerAngles(Vector3(0.0f, openDoorRate.GetNextValue(), 0.0f));
    if (openDoorRate.IsEnd())
      doorState_ = doorState_ == doorState::opening ? doorState::open : doorState::close;
  }
  motianlunPlay* wheel = mt.get();
  switch (state) {
    case seatMoveState::start:
      if (IsFarDownPos()) {
        DoorClose();
        state = seatMoveState::moving;
      }
      break;
    case seatMoveState::moving:
      // An empty cabin with nobody ready to board goes past with its door shut.
      if (IsNearDownPos() && (npc || wheel->IsUpNPCReady())) {
        DoorOpen();
        // The rider leaves as the door starts to open, but the next visitor boards only once it is
        // fully open.
        RemoveFromSeat();
        state = seatMoveState::openIngDoor;
      }
      break;
    case seatMoveState::openIngDoor:
      if (doorState_ == doorState::open) state = seatMoveState::waitChangeMan;
      break;
    case seatMoveState::waitChangeMan:
      if (wheel->IsUpNPCReady()) {
        AddToseat(wheel->waitUpNPC.get());
        wheel->waitUpNPC.Reset();
      }
      // The cycle goes on whether or not somebody boarded, and the door stays open until the cabin
      // is far from DownPos.
      state = seatMoveState::start;
      break;
  }
}

void motianlunSeat::VisitFields(FieldVisitor& v) {
  FG_FIELD(v, state);
  FG_FIELD(v, npc);
  FG_FIELD(v, mt);
  FG_FIELD(v, downPosSqrDistance);
  FG_FIELD(v, seatPos);
  FG_FIELD(v, door);
}

// --- the wheel -------------------------------------------------------------------------------

void motianlunPlay::Start() {
  shop = GetComponentInParent<ShopBuilding>();
  for (motianlunSeat* seat : GetComponentsInChildren<motianlunSeat>(true)) {
    seatList.emplace_back(seat);
    // Gives the cabin its way to DownPos, the waiting visitor and the shop.
    seat->mt = this;
  }
  const std::string who = "Ferris wheel " + gameObject()->name();
  const char* missing = !shop              ? "shop: no ShopBuilding on the wheel or above it"
                        : seatList.empty() ? "seatList: no motianlunSeat below the wheel"
                        : !UpPos           ? "UpPos: not set"
                        : !DownPos         ? "DownPos: not set"
                                           : nullptr;
  for (const Ref<motianlunSeat>& seat : seatList)
    if (!missing && seat->gameObject()->transform()->childCount() < 3)
      missing = "seatList: a cabin without its door (child 0) and seat point (child 2)";
  if (missing) {
    Log::Error(who + ": " + missing + ", the ride is off");
    // This flag stops the turning, the queue and the cabins alike.
    off = true;
    return;
  }
  // Nobody rides in a park just built: no paid rider is aboard, whatever the save says.
  shop->set_itemCount(0);
  shop->flushCount();
}

bool motianlunPlay::IsUpNPCReady() {
  ShopBuilding* s = shop.get();
  // The waiting visitor is already counted. With a maximum of 10, nine riders and one waiting make
  // 10, so he boards only after a rider gets off and the count is 9.
  return s && waitUpNPC && s->itemCount() < s->getMaxCount();
}

// Counts occupied cabins only, so it can be lower than itemCount, which also includes a paid
// visitor still coming or waiting.
int32_t motianlunPlay::Riders() const {
  int32_t n = 0;
  for (const Ref<motianlunSeat>& seat : seatList)
    if (seat && seat->npc) ++n;
  return n;
}

void motianlunPlay::AddToReadyNPC(NpcAI* vnpc) {
  comingNPC = vnpc;
  if (AgentMove* walk = vnpc->agent.get())
    walk->StartMove(FloorLanding::GetFloorPos(UpPos->transform()->position()));
}

void motianlunPlay::CheckNpcComing() {
  ShopBuilding* s = shop.get();
  // The next visitor is called only when nobody is walking to UpPos or waiting there, so one slot
  // for each is enough.
  if (!comingNPC && !waitUpNPC) {
    if (!paiduiEnterCD.CheckUpdate(Time::deltaTime())) return;
    paiduiEnterCD.IntoCoolDown(0.0f);
    NPCLine* line = s->GetMaxMemberLine();
    GameObject* visitor = line ? line->GetNextSellNPC() : nullptr;
    NpcAI* npc = visitor ? visitor->GetComponent<NpcAI>() : nullptr;
    if (!npc) return;
    // The money flies from the visitor's hand, or from the visitor himself when no hand is set.
    s->FlyMoney(npc->hand ? npc->hand.get() : visitor);
    AddToReadyNPC(npc);
    line->ResetPos();
    s->set_itemCount(s->itemCount() + 1);
    s->flushCount();
  } else if (NpcAI* coming = comingNPC.get()) {
    AgentMove* walk = coming->agent.get();
    // A visitor without a walker has no walk to finish and counts as arrived at once.
    if (!walk || walk->IsMoveEnd()) {
      waitUpNPC = comingNPC;
      comingNPC.Reset();
    }
  }
}

void motianlunPlay::FixedUpdate() {
  if (off) return;
  wheelAngle += kTurnPerStep;
  transform()->Rotate(Vector3(0.0f, 0.0f, kTurnPerStep));
  // Each cabin gets the opposite of the wheel's angle: at 90 degrees it is set to -90 and so hangs
  // upright.
  const float z = transform()->localEulerAngles().z;
  for (const Ref<motianlunSeat>& seat : seatList)
    if (seat) seat->transform()->set_localEulerAngles(Vector3(0.0f, 0.0f, -z));
}

void motianlunPlay::Update() {
  if (!off) CheckNpcComing();
}

void motianlunPlay::VisitFields(FieldVisitor& v) {
  FG_FIELD(v, shop);
  FG_FIELD(v, UpPos);
  FG_FIELD(v, DownPos);
  FG_FIELD(v, seatList);
  FG_FIELD(v, waitUpNPC);
  FG_FIELD(v, comingNPC);
}

}  // namespace fg
