/*
 * Runs an unlock pad: it takes gold in steps, opens its cell when the price has arrived, and keeps
 * the pad at the edge of an open neighbour. FlyPriceMoney withdraws gold and counts it in
 * payedPrice; PayMonney counts it in payedMoney when it lands and calls TriggerObject at the full
 * price. The two sums differ while money is in flight. Start takes the price from the tuning row
 * of the cell's building, so unlockData and type must be set before it. CheckMovePosToNearFloor
 * shows, hides and places the pad.
 */
#include "park_map/unlock_floor_trigger.h"

#include <algorithm>
#include <string>

#include "economy/building_manager.h"
#include "economy/money_fly_to_target_trigger.h"
#include "framework/delay/fuction_delay_run.h"
#include "game_floor/sound_config.h"
#include "hud_audio/gold_point_ui.h"
#include "park_map/grid_map_manager.h"
#include "park_map/unlock_floor_trigger_manager.h"
#include "persistence/game_data_config.h"
#include "persistence/player_data.h"
#include "runtime/core/log.h"
#include "runtime/resources/fields.h"
#include "runtime/scene/game_object.h"
#include "runtime/scene/runtime.h"
#include "runtime/tween/tween.h"
#include "runtime/ui/text_label.h"

namespace fg {

namespace {

constexpr float kStepRate = 0.15f;
// Start delay of the money flights to the pad.
constexpr float kFlyDelay = 0.0001f;
constexpr const char* kCaption = "Unlock Area";

void SetParentActive(const Ref<TextLabel>& label, bool active) {
  if (TextLabel* l = label.get())
    if (Transform* parent = l->transform()->parent()) parent->gameObject()->SetActive(active);
}

}  // namespace

std::string_view ConnectPointName(Dir4 dir) {
  switch (dir) {
    case Dir4::up:
      return "up";
    case Dir4::down:
      return "down";
    case Dir4::left:
      return "left";
    case Dir4::right:
      return "right";
    case Dir4::none:
      return "";
  }
  return "";
}

void UnlockFloorTrigger::Start() {
  if (unlockData) gameObject()->set_name(TwoInt(unlockData->x(), unlockData->z()).GetString());
  if (TextLabel* caption = destText.get()) {
    caption->set_text(kCaption);
    if (TextLabel* caption2 = destText2.get()) caption2->set_text(kCaption);
  }
  const buildingType kind =
      unlockData ? GridData::GetBuildingType(unlockData->gridType) : buildingType::unknow;
  data.reset();
  // Without a config or a row for this kind, data stays null and the price falls to 1.
  if (GameDataConfig* config = GameDataConfig::instance.get())
    if (auto row = config->shopDataDic.find(kind); row != config->shopDataDic.end())
      data = row->second;
  // The price does not depend on the label: a pad without one can still be paid.
  Price = data ? data->unlockPrice : 1;
  // A pad asking nothing would never open: it asks 1.
  if (Price <= 0) {
    Log::Warning("unlock pad " + gameObject()->name() + ": tuning unlockPrice " +
                 std::to_string(Price) + " of " + ToString(kind) + " is not positive, it asks 1");
    Price = 1;
  }
  if (TextLabel* price = priceText.get()) price->set_text(std::to_string(Price));
  SetParentActive(destText, type == unlockFloorType::single);
  SetParentActive(destText2, type == unlockFloorType::nextLevel);
  UnlockFloorTriggerManager::instance()->triggerList.push_back(this);
}

void UnlockFloorTrigger::Update() { moneyFlyCD.Update(Time::deltaTime()); }

void UnlockFloorTrigger::FlyPriceMoney() {
  // payedPrice already includes flying money, so no more than Price is withdrawn: at 100 with 90
  // taken and 60 landed, 10 more can go although the label shows 40.
  if (!moneyFlyCD.IsColdDown() || Price - payedPrice <= 0) return;
  PlayerData* player = PlayerData::instance.get();
  if (!player) return;
  // A step is 15 percent of the price, cut to a whole number: price 100 pays 15 six times and then
  // 10, price 10 pays 1 at a time. The player's gold caps it, and with none left nothing is taken.
  const int32_t step =
      data ? static_cast<int32_t>(static_cast<float>(data->unlockPrice) * kStepRate) : 0;
  int32_t n = std::min(Price - payedPrice, step);
  if (n < 2) n = 1;
  if (player->GoldPoint < n) n = player->GoldPoint;
  if (n <= 0) return;
  player->PayGold(-n);
  payedPrice += n;
  moneyFlyCD.IntoCoolDown(0.0f);
  // The money flies from the HUD counter and is credited when it lands; without a HUD there is
  // nothing to fly from and it lands at once.
  GameObject* target = moneyFlyPos ? moneyFlyPos.get() : gameObject();
  // A flight that does not start falls through to PayMonney, so gold already withdrawn still
  // counts.
  if (GoldPointUI* hud = GoldPointUI::instance.get())
    if (MoneyFlyToTargetTrigger::StartFlyToUnlockTrigger(hud->moneyImage.get(), target, n,
                                                         kFlyDelay))
      return;
  PayMonney(n);
}

void UnlockFloorTrigger::PayMonney(int32_t money) {
  payedMoney += money;
  const int32_t remaining = Price - payedMoney;
  if (remaining <= 0) {
    TriggerObject();
    return;
  }
  if (TextLabel* price = priceText.get()) price->set_text(std::to_string(remaining));
}

void UnlockFloorTrigger::TriggerObject() {
  // PayMonney calls this on each landing once the price is met; the flag keeps the opening to one
  // time.
  if (IsTriggered) return;
  IsTriggered = true;
  SoundConfig::Play(SoundConfig::riser);
  if (type == unlockFloorType::single) {
    if (GridMapManager* map = GridMapManager::instance.get(); map && unlockData)
      map->UnlockGrid(*unlockData, false);
    // The pad is a child of root once it has been placed, so destroying root takes both.
    Destroy(root ? root.get() : gameObject());
  }
  UnlockFloorTriggerManager* pads = UnlockFloorTriggerManager::instance();
  Ref<UnlockFloorTriggerManager> registry(pads);
  // The delay is hosted by the registry, not by the pad, which is being destroyed; the Ref covers
  // a registry that is gone after 0.03 s.
  FuctionDelayRun::DelayCall(pads->gameObject(), 0.03f, [registry] {
    if (registry) registry->flushUnlockedMap();
  });
}

Dir4 UnlockFloorTrigger::GetOpenDir() const {
  GridMapManager* map = GridMapManager::instance.get();
  if (!map || !unlockData) return Dir4::none;
  const int32_t x = unlockData->x();
  const int32_t z = unlockData->z();
  // The first open side wins, in the order down, left, right, up: with cells open below and above,
  // the pad goes down.
  if (map->IsCanMoveNearTo(GridData::GetGridKey(x, z - 1))) return Dir4::down;
  if (map->IsCanMoveNearTo(GridData::GetGridKey(x - 1, z))) return Dir4::left;
  if (map->IsCanMoveNearTo(GridData::GetGridKey(x + 1, z))) return Dir4::right;
  if (map->IsCanMoveNearTo(GridData::GetGridKey(x, z + 1))) return Dir4::up;
  return Dir4::none;
}

void UnlockFloorTrigger::CheckMovePosToNearFloor() {
  if (!unlockData) return;
  const LevelCubeType kind = unlockData->gridType;
  bool mayShow = true;
  // Pads of these two kinds also wait for IsShopLevel2, and stay hidden without a building
  // registry.
  if (kind == LevelCubeType::group7 || kind == LevelCubeType::group8) {
    BuildingManager* buildings = BuildingManager::instance.get();
    mayShow = buildings && buildings->IsShopLevel2();
  }
  const Dir4 dir = GetOpenDir();
  if (!mayShow || dir == Dir4::none) {
    gameObject()->SetActive(false);
    return;
  }
  // Shakes only when going from hidden to shown, so repeated checks do not restart it.
  if (!gameObject()->activeFlag()) {
    gameObject()->SetActive(true);
    Tween::Complete(transform());
    Tween::ShakeScale(transform(), 0.75f, 0.8f, 10, 90.0f, true);
  }
  Transform* pad = transform();
  Transform* pivot = root ? root->transform() : nullptr;
  if (!pivot) {
    root = GameObject::Create("root", pad->parent());
    pivot = root->transform();
  } else if (pad->parent() == pivot) {
    // Out of the pivot first, so that moving it to the new connection point leaves the pad.
    pad->SetParent(pivot->parent(), true);
  }
  Vector3 connect = pad->position();
  if (connectPos)
    if (Transform* point = connectPos->transform()->Find(ConnectPointName(dir)))
      connect = point->position();
  pivot->set_position({connect.x, pad->position().y, connect.z});
  // The pivot now sits at the connection point with the pad attached, so the move below carries
  // that point, not the pad's own origin, to the border.
  pad->SetParent(pivot, true);
  const int32_t x = unlockData->x();
  const int32_t z = unlockData->z();
  int32_t nx = x, nz = z;
  switch (dir) {
    case Dir4::up:
      ++nz;
      break;
    case Dir4::down:
      --nz;
      break;
    case Dir4::left:
      --nx;
      break;
    case Dir4::right:
      ++nx;
      break;
    case Dir4::none:
      break;
  }
  // The midpoint of two cell centres lies on their shared edge: (2, 3) with its neighbour (2, 2)
  // gives (100, 0, 125).
  pivot->set_position((GridData::GetGridPos(x, z) + GridData::GetGridPos(nx, nz)) * 0.5f);
}

void UnlockFloorTrigger::VisitFields(FieldVisitor& v) {
  FG_FIELD(v, destText);
  FG_FIELD(v, priceText);
  FG_FIELD(v, destText2);
  FG_FIELD(v, Price);
  FG_FIELD(v, payedPrice);
  FG_FIELD(v, payedMoney);
  FG_FIELD(v, type);
  FG_FIELD(v, quyuRoot);
  FG_FIELD(v, connectPos);
  FG_FIELD(v, moneyFlyPos);
  FG_FIELD(v, IsTriggered);
  FG_FIELD(v, root);
}

}  // namespace fg
