/*
 * Answers questions about the park by looking up the live objects at the moment of the call.
 * Nothing is cached, so an answer holds only until the next frame, and a caller that keeps a
 * pointer across frames should hold it in a Ref. Money and prices come from the text on the screen
 * first and from the game's data only if that text is missing. Whatever cannot be found comes back
 * as null, zero or an empty list.
 */
#include "autopilot/player_sight.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>

#include "economy/building_manager.h"
#include "economy/cangku_building.h"
#include "economy/gold_trigger.h"
#include "economy/item_stock_trigger.h"
#include "economy/shop_building.h"
#include "economy/shop_level_up_trigger.h"
#include "framework/helpers/position_helper.h"
#include "garbage/garbage_item.h"
#include "garbage/garbage_station_trigger.h"
#include "garbage/player_gather.h"
#include "hud_audio/gold_point_ui.h"
#include "level_flow/next_button_ui.h"
#include "park_map/grid_data.h"
#include "park_map/unlock_floor_trigger.h"
#include "park_map/unlock_floor_trigger_manager.h"
#include "persistence/player_data.h"
#include "player/item_line.h"
#include "player/player_worker.h"
#include "rides/zhuanpan_game.h"
#include "runtime/scene/runtime.h"
#include "runtime/ui/text_label.h"

namespace fg {

Vector3 PlayerSight::WorkerPosition() const {
  playerWorker* worker = playerWorker::instance.get();
  // Without a worker the result is the origin, which a caller cannot tell from a worker standing
  // there.
  return worker ? worker->transform()->position() : Vector3::zero();
}

std::vector<GameObject*> PlayerSight::Garbage() const {
  std::vector<GameObject*> pieces;
  const auto* registry = runtime_.FindFirstComponent<GarbageItemManager>();
  if (!registry) return pieces;
  // A touched piece loses the tag while its object lives on, so the tag is what separates pieces
  // lying about from those already taken.
  for (const Ref<GarbageItem>& item : registry->itemsList)
    if (item && item->HasTag(GarbageItem::kTag)) pieces.push_back(item->gameObject());
  // Read once before sorting, so that all comparisons use the same point. Pieces equally far away
  // keep their registry order.
  const Vector3 at = WorkerPosition();
  std::stable_sort(pieces.begin(), pieces.end(), [at](GameObject* a, GameObject* b) {
    return PositionHelper::GetXZDistance(a->transform()->position(), at) <
           PositionHelper::GetXZDistance(b->transform()->position(), at);
  });
  return pieces;
}

int32_t PlayerSight::GarbageLeft() const {
  const auto* registry = runtime_.FindFirstComponent<GarbageItemManager>();
  if (!registry) return 0;
  int32_t left = 0;
  // No tag test here, unlike Garbage(): with 10 pieces of which 3 are touched, this gives 10 and
  // Garbage() lists 7.
  for (const Ref<GarbageItem>& item : registry->itemsList) left += item ? 1 : 0;
  return left;
}

int32_t PlayerSight::BagCount() const {
  playerGather* gather = playerGather::instance.get();
  return gather ? gather->BagCount() : 0;
}

GameObject* PlayerSight::Station() const {
  auto* station = runtime_.FindFirstComponent<GarbageStationTrigger>();
  return station ? station->gameObject() : nullptr;
}

int32_t PlayerSight::Money() const {
  // The counter can trail the stored amount while money is still flying to it, which is why the
  // collecting errands wait a second at their end. Text that does not start with a number reads as
  // 0.
  if (GoldPointUI* hud = GoldPointUI::instance.get(); hud && hud->text)
    return std::atoi(hud->text->text().c_str());
  const PlayerData* data = PlayerData::instance.get();
  return data ? data->GoldPoint : 0;
}

int32_t PlayerSight::Carried(buildingType kind) const {
  playerWorker* worker = playerWorker::instance.get();
  const ItemLine* line = worker ? worker->GetItemLine(kind) : nullptr;
  // A line of another type counts as nothing carried, so goods of one kind are not taken for
  // another.
  return line && line->type == kind ? static_cast<int32_t>(line->itemList.size()) : 0;
}

std::pair<int32_t, int32_t> PlayerSight::Bubble(buildingType kind) const {
  ShopBuilding* shop = Shop(kind);
  const TextLabel* label = shop ? shop->countText.get() : nullptr;
  if (!label) return {0, 0};
  const std::string& text = label->text();
  const size_t slash = text.find('/');
  if (slash == std::string::npos) return {0, 0};
  // For "3/10" the slash is at index 1: the first atoi stops there and gives 3, the second starts
  // behind it and gives 10.
  return {std::atoi(text.c_str()), std::atoi(text.c_str() + slash + 1)};
}

ShopBuilding* PlayerSight::Shop(buildingType kind) const {
  BuildingManager* registry = BuildingManager::instance.get();
  if (!registry) return nullptr;
  // The registry holds the ticket booth in a field of its own, so it is answered before the lookup
  // by kind.
  if (kind == buildingType::ticket) return registry->ticketShop.get();
  return registry->GetShop(kind);
}

GameObject* PlayerSight::StockBox(buildingType kind) const {
  BuildingManager* registry = BuildingManager::instance.get();
  CangkuBuilding* house = registry ? registry->cangku.get() : nullptr;
  if (!house) return nullptr;
  // The stock boxes sit below the warehouse's object, so without a warehouse there are none; the
  // first box of the kind wins.
  for (ItemStockTrigger* box : house->gameObject()->GetComponentsInChildren<ItemStockTrigger>())
    if (box->type == kind) return box->gameObject();
  return nullptr;
}

GameObject* PlayerSight::StartMoney() const {
  GameObject* found = nullptr;
  runtime_.ForEachComponentOfType<DefaultGoldStack>([&](DefaultGoldStack& pile) {
    // The visit runs through all piles, so `found` must be tested to keep the first one. A pile
    // that exists but is hidden does not count.
    if (!found && pile.gameObject()->activeInTree()) found = pile.gameObject();
  });
  return found;
}

UnlockFloorTrigger* PlayerSight::UnlockPad(buildingType kind) const {
  UnlockFloorTriggerManager* pads = UnlockFloorTriggerManager::Current();
  if (!pads) return nullptr;
  // Does not ask whether the cell is still locked, unlike UnlockPads: a pad whose cell has just
  // opened is found as long as it shows.
  for (const Ref<UnlockFloorTrigger>& pad : pads->triggerList)
    if (pad && pad->gameObject()->activeInTree() && pad->unlockData &&
        GridData::GetBuildingType(pad->unlockData->gridType) == kind)
      return pad.get();
  return nullptr;
}

std::vector<UnlockFloorTrigger*> PlayerSight::UnlockPads() const {
  std::vector<UnlockFloorTrigger*> pads;
  UnlockFloorTriggerManager* manager = UnlockFloorTriggerManager::Current();
  if (!manager) return pads;
  // Pads of cells already open are left out, so the list holds just those that still have
  // something to unlock.
  for (const Ref<UnlockFloorTrigger>& pad : manager->triggerList)
    if (pad && pad->gameObject()->activeInTree() && pad->unlockData && !pad->unlockData->IsUnlocked)
      pads.push_back(pad.get());
  return pads;
}

namespace {
// A price label's number; `fallback` without a label or a number on it.
int32_t LabelNumber(const TextLabel* label, int32_t fallback) {
  if (!label) return fallback;
  const std::string& text = label->text();
  // Skips whatever stands before the number: in "x250" the first digit is at index 1, and atoi
  // reads 250 from there. It stops at the first character that is not a digit.
  const size_t digit = text.find_first_of("0123456789");
  return digit == std::string::npos ? fallback : std::atoi(text.c_str() + digit);
}
}  // namespace

int32_t PlayerSight::Price(const UnlockFloorTrigger& pad) {
  // The fallback is what is left to pay: a price of 100 with 40 paid gives 60.
  return LabelNumber(pad.priceText.get(), pad.Price - pad.payedMoney);
}

int32_t PlayerSight::Price(const shopLevelUPTrigger& pad) {
  // A maxed pad has no next price; the largest int makes it compare as unaffordable, where 0 would
  // look free.
  if (pad.isMaxed()) return INT32_MAX;
  return LabelNumber(pad.priceText.get(), pad.Price - pad.landed());
}

GameBuilding* PlayerSight::Building(buildingType kind) const {
  // The warehouse is not reached through Shop, so it needs its own branch; other kinds are treated
  // as shops.
  if (kind == buildingType::cangKu) {
    BuildingManager* registry = BuildingManager::instance.get();
    return registry ? registry->cangku.get() : nullptr;
  }
  return Shop(kind);
}

shopLevelUPTrigger* PlayerSight::LevelUpPad(buildingType kind) const {
  GameBuilding* building = Building(kind);
  // Searches below the building's object, so null can mean either no such building or a building
  // without a pad.
  return building ? building->GetComponentInChildren<shopLevelUPTrigger>() : nullptr;
}

ShopBuilding* PlayerSight::OfferedStand() const {
  BuildingManager* registry = BuildingManager::instance.get();
  if (!registry) return nullptr;
  // Goes through shopList only and returns the first stand with an offer, so list order decides
  // when several have one.
  for (const Ref<ShopBuilding>& shop : registry->shopList)
    if (shop && shop->IsStartMultGoldGame()) return shop.get();
  return nullptr;
}

GameObject* PlayerSight::SpinButton() const {
  GameObject* found = nullptr;
  runtime_.ForEachComponentOfType<zhuanpanGame>([&](zhuanpanGame& wheel) {
    GameObject& go = *wheel.gameObject();
    // If an object carries several of these components, only the one GetComponent returns is
    // considered, so the wheel is not taken twice.
    if (found || !go.activeInTree() || go.GetComponent<zhuanpanGame>() != &wheel) return;
    if (wheel.clickGo) found = wheel.clickGo.get();
  });
  // The button can be hidden while its wheel shows, so its own visibility is tested as well.
  // Callers can therefore take a non-null result as a button on display.
  return found && found->activeInTree() ? found : nullptr;
}

NextButtonUI* PlayerSight::NextButton() const {
  NextButtonUI* found = nullptr;
  runtime_.ForEachComponentOfType<NextButtonUI>([&](NextButtonUI& next) {
    // Showing is not the same as pressable: PressNextLevel asks IsClickable separately before it
    // taps.
    if (!found && next.gameObject()->activeInTree()) found = &next;
  });
  return found;
}

}  // namespace fg
