/*
 * Connects the worker's contact tags to the economy's components: each handler looks for its own
 * component on the touched object and passes the contact on, doing nothing when the object has
 * none.
 */
#include "economy/economy_contacts.h"

#include "economy/gold_trigger.h"
#include "economy/item_stock_trigger.h"
#include "economy/shop_building.h"
#include "game_floor/worker_contacts.h"
#include "runtime/scene/game_object.h"

namespace fg {

namespace {

void TakeStock(GameObject& touched) {
  if (auto* box = touched.GetComponent<ItemStockTrigger>()) box->TriggerObject();
}

void DeliverToShop(GameObject& touched) {
  if (auto* pad = touched.GetComponent<ShopBuildingTrigger>()) pad->TriggerObject();
}

void CollectGold(GameObject& touched) {
  if (auto* stack = touched.GetComponent<GoldTrigger>()) stack->TriggerObject();
  if (auto* start = touched.GetComponent<DefaultGoldStack>()) start->TriggerObject();
}

}  // namespace

// Called from the Awake of several components; each call registers the same three handlers.
void RouteEconomyContacts() {
  WorkerContacts::SetRoute(WorkerContact::stay, kStockTag, &TakeStock);
  WorkerContacts::SetRoute(WorkerContact::stay, kShopTag, &DeliverToShop);
  WorkerContacts::SetRoute(WorkerContact::stay, kGoldTag, &CollectGold);
}

}  // namespace fg
