// The building registry and the registration of shops and the warehouse.
#include "economy/building_manager.h"
#include "economy/cangku_building.h"
#include "economy/shop_building.h"
#include "framework/math/random_helper.h"
#include "runtime/resources/fields.h"
#include "runtime/scene/runtime.h"
#include "visitors/npc_line.h"
#include "visitors/park_door_building.h"

namespace fg {

void BuildingManager::Awake() { instance = this; }

void BuildingManager::Start() { MultGameIntoCD(); }

void BuildingManager::MultGameIntoCD() {
  multGameCD.RandResetCoolTime(kMultGameMin, kMultGameMax);
  multGameCD.EndCoolDown();
}

bool BuildingManager::IsMultGameOpen() const {
  const ShopBuilding* shop = multGameShop.get();
  // A stand that has been destroyed counts as no open game, so the timer in Update can run on.
  return shop && shop->IsStartMultGoldGame();
}

void BuildingManager::Update() {
  // The timer stands still while a game is open, which makes the interval count from the game's
  // end: with a 240 s period and a 20 s game, the next offer comes 260 s after the last at the
  // earliest.
  if (IsMultGameOpen()) return;
  multGameCD.Update(Time::deltaTime());
  if (multGameCD.IsColdDown() && !shopList.empty()) GenMultShopGame();
}

void BuildingManager::GenMultShopGame() {
  std::vector<ShopBuilding*> candidates;
  for (const Ref<ShopBuilding>& shop : shopList)
    if (shop && shop->IsCanAddMoneyGame()) candidates.push_back(shop.get());
  // Leaves before IntoCoolDown, so the timer stays run out and Update tries again next frame.
  if (candidates.empty()) return;
  ShopBuilding* chosen = candidates[static_cast<size_t>(
      RandomHelper::RandIndex(static_cast<int32_t>(candidates.size())))];
  multGameShop = chosen;
  chosen->set_IsStartMultGoldGame(true);
  multGameCD.IntoCoolDown(0.0f);
}

void BuildingManager::AddShoopToManger(ShopBuilding* vshop) {
  if (!vshop) return;
  if (vshop->bType == buildingType::ticket) {
    // The booth stays out of shopList, so it counts neither towards the level-up stage nor in
    // isAllShopLineMax.
    ticketShop = vshop;
    return;
  }
  shopList.push_back(vshop);
  FlushShopLevelupTriggerVisible();
}

ShopBuilding* BuildingManager::GetShop(buildingType vType) const {
  for (const Ref<ShopBuilding>& shop : shopList)
    if (shop && shop->bType == vType) return shop.get();
  return nullptr;
}

bool BuildingManager::IsShopLevel2() const { return shopList.size() > 2 && cangku; }

bool BuildingManager::isAllShopLineMax() const {
  for (const Ref<ShopBuilding>& ref : shopList) {
    const ShopBuilding* shop = ref.get();
    if (!shop) continue;
    // A ride with full gold is passed over even if its queues have room.
    if (shop->IsPlayShop() && shop->IsGoldMax()) continue;
    for (const Ref<NPCLine>& line : shop->npcLineList)
      if (line && !line->IsLineMaxed()) return false;
  }
  return true;
}

void BuildingManager::FlushShopLevelupTriggerVisible() {
  // The flag makes the reveal happen once; registrations after it return here.
  if (!IsNeedCheckShopLevelup || !IsShopLevel2()) return;
  IsNeedCheckShopLevelup = false;
  for (const Ref<ShopBuilding>& shop : shopList)
    if (shop) shop->SetLevelUPTriggerVisible(true);
  if (cangku) cangku->SetLevelUPTriggerVisible(true);
}

// multGameCD is not visited; Start draws its period anew.
void BuildingManager::VisitFields(FieldVisitor& v) {
  FG_FIELD(v, shopList);
  FG_FIELD(v, cangku);
  FG_FIELD(v, ticketShop);
  FG_FIELD(v, door);
  FG_FIELD(v, IsNeedCheckShopLevelup);
  FG_FIELD(v, multGameShop);
}

}  // namespace fg
