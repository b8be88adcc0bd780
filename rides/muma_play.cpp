/*
 * Sells a carousel's seats to the shop's queue, turns the platform once the riders sit, then lets
 * them off together. Seat references move between two lists: AddToSeat takes one from mumaSeats to
 * waitingMumaSeats, and StopPlay brings the sold ones back. The platform's Update acts on the
 * current state, while each seat finishes seating its own rider in LateUpdate; IsReadyToPlay is
 * where the two meet. Start has to run first, since it fills the free list and decides whether the
 * ride is on.
 */
#include "rides/muma_play.h"

#include <string>

#include "economy/shop_building.h"
#include "framework/math/random_helper.h"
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

// --- a seat ----------------------------------------------------------------------------------

void MumaSeat::NpcMoveToSeat(NpcAI* vnpc) {
  // Without this, overwriting npc would leave an earlier rider frozen and still parented to the
  // seat.
  RemoveFromSeat();
  npc = vnpc;
  if (AgentMove* walk = vnpc ? vnpc->agent.get() : nullptr)
    walk->set_destination(FloorLanding::GetFloorPos(transform()->position()));
  IsNPCMoveEnd = false;
}

// Undoes what LateUpdate did, and also serves a visitor who is still walking. The body is taken
// off the turning platform, then put on the floor, and the agent is warped to the same point so
// that the two agree before the walk goes on.
void MumaSeat::RemoveFromSeat() {
  NpcAI* rider = npc.get();
  if (!rider) return;
  AgentMove* walk = rider->agent.get();
  if (walk) walk->SetUnFreeze();
  rider->PlayStop();
  Transform* body = rider->transform();
  body->SetParent(LevelInfoConfig::levelRoot.get(), true);
  const Vector3 floor = FloorLanding::GetFloorPos(body->position());
  body->set_position(floor);
  if (walk) walk->Warp(floor);
  rider->MoveToNextPos();
  npc.Reset();
}

void MumaSeat::LateUpdate() {
  if (IsNPCMoveEnd) return;
  NpcAI* rider = npc.get();
  AgentMove* walk = rider ? rider->agent.get() : nullptr;
  // A rider without an agent counts as arrived; one still walking is tried again next frame.
  if (!rider || (walk && !walk->IsMoveEnd())) return;
  Transform* point = transform()->childCount() > 0 ? transform()->GetChild(0) : transform();
  if (walk) walk->SetFreeze();
  rider->PlaySit(-1);
  Transform* body = rider->transform();
  body->SetParent(point, false);
  body->set_localPosition(kSitOffset);
  RotationHelper::LerpRotateYTo(body, body->position() + point->forward(), 1.0f);
  IsNPCMoveEnd = true;
}

void MumaSeat::VisitFields(FieldVisitor& v) {
  FG_FIELD(v, npc);
  FG_FIELD(v, IsNPCMoveEnd);
}

// --- the platform ----------------------------------------------------------------------------

void MumaPlay::Start() {
  for (MumaSeat* seat : GetComponentsInChildren<MumaSeat>(true)) mumaSeats.emplace_back(seat);
  state = mumaState::waitNPC_Paidui;
  mumaShop = GetComponentInParent<ShopBuilding>();
  const std::string who = "carousel " + gameObject()->name();
  if (!mumaShop) {
    Log::Error(who + ": mumaShop: no ShopBuilding on the platform or above it, the ride is off");
    off = true;
  } else if (mumaSeats.empty()) {
    Log::Error(who + ": mumaSeats: no MumaSeat below the platform, the ride is off");
    off = true;
  } else {
    // Nobody rides in a park just built: every seat is free, whatever the save says.
    mumaShop->set_itemCount(mumaShop->getMaxCount());
    mumaShop->flushCount();
    // With a capacity of 8 and 6 seats, the sixth sale empties mumaSeats and ends boarding with
    // the count at 2.
    if (mumaShop->getMaxCount() > freeSeats())
      Log::Warning(who + ": " + std::to_string(freeSeats()) + " seats for a capacity of " +
                   std::to_string(mumaShop->getMaxCount()) + ", a cycle seats at most that many");
  }
}

int32_t MumaPlay::Riders() const {
  int32_t n = 0;
  for (const Ref<MumaSeat>& seat : waitingMumaSeats)
    if (seat && seat->isSeated()) ++n;
  return n;
}

void MumaPlay::StartPlay() {
  playTime.IntoCoolDown(0.0f);
  state = mumaState::playing;
}

void MumaPlay::StopPlay() {
  state = mumaState::waitNPC_Going;
  goingCD.IntoCoolDown(0.0f);
  for (const Ref<MumaSeat>& seat : waitingMumaSeats) {
    if (!seat) continue;
    seat->StopPlay();
    mumaSeats.push_back(seat);
  }
  waitingMumaSeats.clear();
  if (ShopBuilding* s = mumaShop.get()) {
    s->set_itemCount(s->getMaxCount());
    s->flushCount();
  }
}

void MumaPlay::AddToSeat(NpcAI* vnpc) {
  if (mumaSeats.empty()) return;
  const int32_t i = RandomHelper::RandIndex(static_cast<int32_t>(mumaSeats.size()));
  // Copied before the erase, which would leave a reference into the vector naming another seat or
  // none.
  Ref<MumaSeat> seat = mumaSeats[static_cast<size_t>(i)];
  mumaSeats.erase(mumaSeats.begin() + i);
  if (seat) seat->NpcMoveToSeat(vnpc);
  waitingMumaSeats.push_back(seat);
}

void MumaPlay::Board() {
  if (!paiduiEnterCD.CheckUpdate(Time::deltaTime())) return;
  // Restarted even when nobody can board, so an empty queue is also polled just once per interval.
  paiduiEnterCD.IntoCoolDown(0.0f);
  ShopBuilding* s = mumaShop.get();
  // Never more visitors than free seats: one taken without a seat would stand in the ride.
  if (mumaSeats.empty()) return;
  NPCLine* line = s->GetMaxMemberLine();
  GameObject* visitor = line ? line->GetNextSellNPC() : nullptr;
  NpcAI* npc = visitor ? visitor->GetComponent<NpcAI>() : nullptr;
  if (!npc) return;
  s->FlyMoney(npc->hand ? npc->hand.get() : visitor);
  AddToSeat(npc);
  line->ResetPos();
  s->set_itemCount(s->itemCount() - 1);
  s->flushCount();
  // With a capacity of 4 and 6 seats, the count reaches 0 after four sales and two seats stay free
  // for this cycle.
  if (s->itemCount() <= 0 || mumaSeats.empty()) state = mumaState::waitNPC_Moving;
}

void MumaPlay::Update() {
  if (off) return;
  switch (state) {
    case mumaState::waitNPC_Paidui:
      Board();
      break;
    case mumaState::waitNPC_Moving: {
      bool ready = true;
      for (const Ref<MumaSeat>& seat : waitingMumaSeats)
        if (seat && !seat->IsReadyToPlay()) ready = false;
      if (ready) StartPlay();
      break;
    }
    case mumaState::waitNPC_Going:
      if (goingCD.CheckUpdate(Time::deltaTime())) state = mumaState::waitNPC_Paidui;
      break;
    case mumaState::playing:
      if (playTime.CheckUpdate(Time::deltaTime())) StopPlay();
      // On the frame that StopPlay runs, this still turns the platform once, but the riders have
      // been moved to levelRoot by then.
      transform()->Rotate(Vector3(0.0f, kTurnPerFrame, 0.0f));
      break;
  }
}

void MumaPlay::VisitFields(FieldVisitor& v) {
  FG_FIELD(v, state);
  FG_FIELD(v, mumaShop);
  FG_FIELD(v, mumaSeats);
  FG_FIELD(v, waitingMumaSeats);
}

}  // namespace fg
