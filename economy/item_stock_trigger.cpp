/*
 * Moves goods from a box's pile to the park worker, one item for each contact call that passes the
 * checks. Start puts the ItemLine pile on boxPos; TriggerObject takes its last item, gives it an
 * ItemFlyToPlayer and keeps that in flyingObject until the flight is gone. FixedUpdate only runs
 * down the pause between two items.
 */
#include "economy/item_stock_trigger.h"

#include <algorithm>

#include "economy/arc_flights.h"
#include "economy/cangku_building.h"
#include "economy/economy_contacts.h"
#include "framework/helpers/compment_helper.h"
#include "player/item_line.h"
#include "player/player_worker.h"
#include "runtime/resources/fields.h"
#include "runtime/scene/runtime.h"

namespace fg {

int32_t ItemStockTrigger::BoxCapacity(buildingType vType) {
  switch (vType) {
    case buildingType::coffee:
      return 8;
    case buildingType::bear:
      return 20;
    case buildingType::baloon:
      return 5;
    default:
      return 8;
  }
}

void ItemStockTrigger::Awake() { RouteEconomyContacts(); }

void ItemStockTrigger::Start() {
  if (!cangku) cangku = GetComponentInParent<CangkuBuilding>();
  if (!boxPos) return;
  ItemLine* pile = CompmentHelper::GetOrAddCompment<ItemLine>(boxPos.get());
  pile->type = type;
  pile->maxNum = BoxCapacity(type);
  items = pile;
}

void ItemStockTrigger::FixedUpdate() { flycd.Update(Time::fixedStepTime()); }

void ItemStockTrigger::TriggerObject() {
  ItemLine* pile = items.get();
  if (!flycd.IsColdDown() || !pile || pile->itemList.empty()) return;
  // Finished flights are dropped before the count below, or they would use up carrying room for
  // good.
  std::erase_if(flyingObject, [](const Ref<ItemFlyToPlayer>& f) { return !f; });
  playerWorker* worker = playerWorker::instance.get();
  CangkuBuilding* house = cangku.get();
  if (!worker || !house) return;
  const ItemLine* carried = worker->GetItemLine(type);
  const int32_t held = carried ? static_cast<int32_t>(carried->itemList.size()) : 0;
  // Coffee at warehouse level 2 has a limit of 3, so 2 held and 1 flying rule out another.
  if (held + static_cast<int32_t>(flyingObject.size()) >= house->GetItemGainMax(type)) return;

  flycd.ResetCoolTime(flycd.mMax, 0.0f);
  GameObject* item = pile->itemList.back().get();
  // Taken off the list before the flight starts, so the same item cannot be tossed twice.
  pile->itemList.pop_back();
  if (!item) return;
  auto* fly = item->AddComponent<ItemFlyToPlayer>();
  fly->type = type;
  flyingObject.push_back(fly);
}

void ItemStockTrigger::VisitFields(FieldVisitor& v) {
  FG_FIELD(v, items);
  FG_FIELD(v, cangku);
  FG_FIELD(v, type);
  FG_FIELD(v, boxPos);
  FG_FIELD(v, itemCreatePos);
}

}  // namespace fg
