#include "tooling/money_flow.h"

#include <algorithm>
#include <limits>

#include "economy/building_manager.h"
#include "economy/cangku_building.h"
#include "economy/gold_trigger.h"
#include "economy/shop_building.h"
#include "economy/shop_level_up_trigger.h"
#include "park_map/unlock_floor_trigger.h"
#include "park_map/unlock_floor_trigger_manager.h"
#include "persistence/player_data.h"
#include "runtime/scene/game_object.h"
#include "runtime/scene/runtime.h"
#include "tooling/park_events.h"
#include "visitors/npc_line.h"

namespace fg {
namespace {

bool SellsGoods(buildingType kind) {
  return kind == buildingType::coffee || kind == buildingType::bear || kind == buildingType::baloon;
}

// The shops of the park: the ticket booth, then the others in the order they opened.
std::vector<ShopBuilding*> Shops() {
  std::vector<ShopBuilding*> out;
  BuildingManager* registry = BuildingManager::instance.get();
  if (!registry) return out;
  if (registry->ticketShop) out.push_back(registry->ticketShop.get());
  for (const Ref<ShopBuilding>& shop : registry->shopList)
    if (shop) out.push_back(shop.get());
  return out;
}

// What a payment has added since it was last seen; a level-up starts again from 0 once paid.
int64_t Added(int32_t now, int32_t* last) {
  const int64_t added = now >= *last ? now - *last : now;
  *last = now;
  return added;
}

}  // namespace

int64_t MoneyFlow::EarnedTotal() const {
  int64_t sum = 0;
  for (const auto& [name, gold] : earned) sum += gold;
  return sum;
}

int64_t& MoneyFlowWatch::Earned(const std::string& name) {
  for (auto& [n, gold] : flow_.earned)
    if (n == name) return gold;
  return flow_.earned.emplace_back(name, 0).second;
}

double& MoneyFlowWatch::StockOut(const std::string& name) {
  for (auto& [n, seconds] : flow_.stockOut)
    if (n == name) return seconds;
  return flow_.stockOut.emplace_back(name, 0.0).second;
}

void MoneyFlowWatch::Frame(double time) {
  flow_.time = time;
  for (ShopBuilding* shop : Shops()) {
    auto [at, fresh] = shops_.try_emplace(shop, Ref<ShopBuilding>(shop), Seen{});
    Seen& seen = at->second.second;
    const GoldTrigger* stack = shop->goldTR.get();
    const int32_t pieces = stack ? stack->getGoldStackNum() : 0;
    if (fresh) {
      seen.name = BuildingName(shop->bType, kindCount_[ToString(shop->bType)]++);
      seen.pieces = pieces;
      Earned(seen.name);
      if (SellsGoods(shop->bType)) StockOut(seen.name);
      continue;
    }
    // Visitors' money lands on the stack as pieces; each piece the player takes pays out the
    // stack's price per piece.
    if (pieces < seen.pieces && stack) Earned(seen.name) += int64_t{seen.pieces - pieces} * stack->oneStackPrice;
    seen.pieces = pieces;
  }
  for (auto& [key, entry] : pads_)
    if (entry.first) flow_.spentOnUnlocks += Added(entry.first->payedPrice, &entry.second.payed);
  for (auto& [key, entry] : levelUps_)
    if (entry.first) flow_.spentOnLevelUps += Added(entry.first->payed(), &entry.second.payed);
}

void MoneyFlowWatch::Tick(Runtime& runtime, double time, double tickSeconds) {
  // New pads and level-ups; what they were paid before they were seen counts too.
  if (UnlockFloorTriggerManager* registry = UnlockFloorTriggerManager::Current())
    for (const auto& [key, pad] : registry->triggerDic)
      if (pad && pads_.try_emplace(pad.get(), pad, Paid{}).second) {
        pads_[pad.get()].second.payed = pad->payedPrice;
        flow_.spentOnUnlocks += pad->payedPrice;
      }
  runtime.ForEachComponentOfType<shopLevelUPTrigger>([&](shopLevelUPTrigger& pad) {
    shopLevelUPTrigger* levelUp = &pad;
    if (pad.gameObject()->GetComponent<shopLevelUPTrigger>() != levelUp) return;  // one a pad
    if (levelUps_.try_emplace(levelUp, Ref<shopLevelUPTrigger>(levelUp), Paid{}).second) {
      levelUps_[levelUp].second.payed = levelUp->payed();
      flow_.spentOnLevelUps += levelUp->payed();
    }
  });
  // Nothing affordable: something is on offer, and the money is below the rest of every price.
  int64_t cheapest = std::numeric_limits<int64_t>::max();
  for (const auto& [key, entry] : pads_) {
    const UnlockFloorTrigger* pad = entry.first.get();
    if (pad && pad->gameObject()->activeInTree() && pad->Price > pad->payedPrice)
      cheapest = std::min<int64_t>(cheapest, pad->Price - pad->payedPrice);
  }
  for (const auto& [key, entry] : levelUps_) {
    const shopLevelUPTrigger* up = entry.first.get();
    if (up && up->gameObject()->activeInTree() && !up->isMaxed() && up->Price > up->payed())
      cheapest = std::min<int64_t>(cheapest, up->Price - up->payed());
  }
  const PlayerData* player = PlayerData::instance.get();
  if (player && cheapest != std::numeric_limits<int64_t>::max() && player->GoldPoint < cheapest)
    flow_.waitedBroke += tickSeconds;

  std::map<const GameObject*, Queued> queued;
  for (ShopBuilding* shop : Shops()) {
    bool anyone = false;
    for (const Ref<NPCLine>& line : shop->npcLineList) {
      if (!line) continue;
      anyone |= line->GetNPCLineCount() > 0;
      for (const Ref<GameObject>& visitor : line->npcLine) {
        if (!visitor) continue;
        const auto before = queued_.find(visitor.get());
        const bool same = before != queued_.end() && before->second.visitor && before->second.line == line.get();
        const double since = same ? before->second.since : time;
        queued[visitor.get()] = {visitor, line.get(), since};
        flow_.longestWait = std::max(flow_.longestWait, time - since);
      }
    }
    const auto at = shops_.find(shop);
    if (anyone && at != shops_.end() && SellsGoods(shop->bType) && shop->itemCount() == 0)
      StockOut(at->second.second.name) += tickSeconds;
  }
  queued_ = std::move(queued);
}

}  // namespace fg
