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
void Shops(std::vector<ShopBuilding*>* out) {
  out->clear();
  BuildingManager* registry = BuildingManager::instance.get();
  if (!registry) return;
  if (registry->ticketShop) out->push_back(registry->ticketShop.get());
  for (const Ref<ShopBuilding>& shop : registry->shopList)
    if (shop) out->push_back(shop.get());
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

std::pair<MoneyFlowWatch::Seen*, bool> MoneyFlowWatch::SeenOf(const ShopBuilding* shop, size_t hint) {
  // The shops come in the same order frame after frame: the hint is nearly always the one.
  if (hint < shops_.size() && shops_[hint].shop == shop) return {&shops_[hint].seen, false};
  for (ShopSeen& s : shops_)
    if (s.shop == shop) return {&s.seen, false};
  shops_.push_back({shop, {}});
  return {&shops_.back().seen, true};
}

void MoneyFlowWatch::Frame(double time) {
  flow_.time = time;
  Shops(&shopsNow_);
  for (size_t i = 0; i < shopsNow_.size(); ++i) {
    ShopBuilding* shop = shopsNow_[i];
    auto [seenAt, fresh] = SeenOf(shop, i);
    Seen& seen = *seenAt;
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

  // The visitors in the queues now, by object (sorted; a visitor seen twice keeps the last).
  auto byObject = [](const Queued& a, const Queued& b) { return a.object < b.object; };
  queuedNow_.clear();
  Shops(&shopsNow_);
  for (ShopBuilding* shop : shopsNow_) {
    bool anyone = false;
    for (const Ref<NPCLine>& line : shop->npcLineList) {
      if (!line) continue;
      anyone |= line->GetNPCLineCount() > 0;
      for (const Ref<GameObject>& visitor : line->npcLine) {
        if (!visitor) continue;
        const Queued key{visitor.get(), {}, nullptr, 0.0};
        const auto before = std::lower_bound(queued_.begin(), queued_.end(), key, byObject);
        const bool same = before != queued_.end() && before->object == visitor.get() &&
                          before->visitor && before->line == line.get();
        const double since = same ? before->since : time;
        queuedNow_.push_back({visitor.get(), visitor, line.get(), since});
        flow_.longestWait = std::max(flow_.longestWait, time - since);
      }
    }
    const auto at = std::find_if(shops_.begin(), shops_.end(),
                                 [shop](const ShopSeen& s) { return s.shop == shop; });
    if (anyone && at != shops_.end() && SellsGoods(shop->bType) && shop->itemCount() == 0)
      StockOut(at->seen.name) += tickSeconds;
  }
  std::stable_sort(queuedNow_.begin(), queuedNow_.end(), byObject);
  // Of a visitor seen twice the last entry stays.
  auto kept = queuedNow_.begin();
  for (auto it = queuedNow_.begin(); it != queuedNow_.end(); ++it) {
    if (std::next(it) != queuedNow_.end() && std::next(it)->object == it->object) continue;
    *kept++ = std::move(*it);
  }
  queuedNow_.erase(kept, queuedNow_.end());
  std::swap(queued_, queuedNow_);
}

}  // namespace fg
