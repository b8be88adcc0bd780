/*
 * Connects the worker's contacts to the garbage code through plain functions registered as routes.
 * Each one looks up its receiver at the moment of contact and does nothing when there is none, so
 * registration may come before the gatherer exists.
 */
#include "garbage/garbage_contacts.h"

#include "game_floor/worker_contacts.h"
#include "garbage/garbage_station_trigger.h"
#include "garbage/player_gather.h"
#include "garbage/show_ui_trigger.h"
#include "runtime/scene/game_object.h"

namespace fg {

namespace {

void EnterStation(GameObject& touched) {
  playerGather* gather = playerGather::instance.get();
  // Entering while picking up is not registered: he has to leave and come back.
  auto* station = touched.GetComponent<GarbageStationTrigger>();
  if (gather && station && gather->state != playerState::catchGB) gather->EnterStation(station);
}

void ExitStation(GameObject& /*touched*/) {
  if (playerGather* gather = playerGather::instance.get()) gather->ExitStation();
}

void EnterScreenVolume(GameObject& touched) {
  if (auto* volume = touched.GetComponent<ShowUITrigger>()) volume->TriggerOBJ();
}

void TouchGarbage(GameObject& touched) {
  if (playerGather* gather = playerGather::instance.get()) gather->TouchGB(&touched);
}

}  // namespace

// Calling this more than once is harmless: SetRoute replaces the entry for the same kind and tag,
// so the station and the gatherer can both call it from Awake in either order.
void RouteGarbageContacts() {
  WorkerContacts::SetRoute(WorkerContact::enter, kStationTag, &EnterStation);
  WorkerContacts::SetRoute(WorkerContact::exit, kStationTag, &ExitStation);
  WorkerContacts::SetRoute(WorkerContact::enter, ShowUITrigger::kTag, &EnterScreenVolume);
  WorkerContacts::SetRoute(WorkerContact::collision, kGarbageTag, &TouchGarbage);
}

}  // namespace fg
