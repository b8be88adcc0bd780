#include "player/player_trigger.h"

#include "economy/gold_trigger.h"
#include "economy/item_stock_trigger.h"
#include "economy/shop_building.h"
#include "game_floor/money_pad.h"
#include "garbage/garbage_station_trigger.h"
#include "garbage/player_gather.h"
#include "garbage/show_ui_trigger.h"
#include "persistence/player_data.h"
#include "runtime/physics/collider.h"
#include "runtime/physics/collision.h"
#include "runtime/resources/component_registry.h"
#include "runtime/scene/game_object.h"

namespace fg {

FG_REGISTER_COMPONENT(playerTrigger);

void playerTrigger::OnTriggerStay(Collider& other) {
  GameObject* touched = other.gameObject();
  if (touched->HasTag(kStockTag)) {
    if (auto* box = touched->GetComponent<ItemStockTrigger>()) box->TriggerObject();
  } else if (touched->HasTag(kShopTag)) {
    if (auto* pad = touched->GetComponent<ShopBuildingTrigger>()) pad->TriggerObject();
  } else if (touched->HasTag(kGoldTag)) {
    // An object with both stacks is served by both, the shop's first.
    if (auto* stack = touched->GetComponent<GoldTrigger>()) stack->TriggerObject();
    if (auto* start = touched->GetComponent<DefaultGoldStack>()) start->TriggerObject();
  } else if (touched->HasTag(kAreaTag)) {
    PayIntoPad(*touched);
  }
}

void playerTrigger::OnTriggerEnter(Collider& other) {
  GameObject* touched = other.gameObject();
  if (touched->HasTag(kStationTag)) {
    playerGather* gather = playerGather::instance.get();
    // Entering while picking up is not registered: he has to leave and come back.
    auto* station = touched->GetComponent<GarbageStationTrigger>();
    if (gather && station && gather->state != playerState::catchGB) gather->EnterStation(station);
  } else if (touched->HasTag(kShowUITag)) {
    if (auto* volume = touched->GetComponent<ShowUITrigger>()) volume->TriggerOBJ();
  }
}

void playerTrigger::OnTriggerExit(Collider& other) {
  if (!other.gameObject()->HasTag(kStationTag)) return;
  if (playerGather* gather = playerGather::instance.get()) gather->ExitStation();
}

void playerTrigger::OnCollisionEnter(Collision& collision) {
  GameObject* touched = collision.gameObject;
  if (!touched || !touched->HasTag(kGarbageTag)) return;
  if (playerGather* gather = playerGather::instance.get()) gather->TouchGB(touched);
}

void playerTrigger::PayIntoPad(GameObject& area) {
  // Nothing is paid while the player holds 0 or 1 money.
  const PlayerData* data = PlayerData::instance.get();
  if (!data || data->GoldPoint <= 1) return;
  if (MoneyPad* pad = area.GetComponent<MoneyPad>()) pad->FlyPriceMoney();
}

}  // namespace fg
