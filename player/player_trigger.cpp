/*
 * Forwards physics callbacks to WorkerContacts::Dispatch, each with its kind of contact. Awake
 * sets the route for staying on a pad, so such a contact comes back to PayIntoPad.
 */
#include "player/player_trigger.h"

#include "game_floor/money_pad.h"
#include "game_floor/worker_contacts.h"
#include "persistence/player_data.h"
#include "runtime/physics/collider.h"
#include "runtime/physics/collision.h"
#include "runtime/scene/game_object.h"

namespace fg {

void playerTrigger::Awake() {
  WorkerContacts::SetRoute(WorkerContact::stay, kAreaTag, &PayIntoPad);
}

void playerTrigger::OnTriggerStay(Collider& other) {
  WorkerContacts::Dispatch(WorkerContact::stay, *other.gameObject());
}

void playerTrigger::OnTriggerEnter(Collider& other) {
  WorkerContacts::Dispatch(WorkerContact::enter, *other.gameObject());
}

void playerTrigger::OnTriggerExit(Collider& other) {
  WorkerContacts::Dispatch(WorkerContact::exit, *other.gameObject());
}

void playerTrigger::OnCollisionEnter(Collision& collision) {
  // Dispatch takes a reference, so a collision without an object has to be dropped first.
  if (GameObject* touched = collision.gameObject)
    WorkerContacts::Dispatch(WorkerContact::collision, *touched);
}

void playerTrigger::PayIntoPad(GameObject& area) {
  // Nothing is paid while the player holds 0 or 1 money.
  const PlayerData* data = PlayerData::instance.get();
  // A balance of 2 is the smallest that pays; missing player data also stops the payment.
  if (!data || data->GoldPoint <= 1) return;
  if (MoneyPad* pad = area.GetComponent<MoneyPad>()) pad->FlyPriceMoney();
}

}  // namespace fg
