/*
 * Derives the warehouse's numbers from its saved level whenever they are asked for, so a level-up
 * needs no cached copy refreshed. The walking bonus is the exception: it is pushed into the
 * worker's mover and has to be pushed again when the level changes, which LevelUP does after
 * storing the new level. Awake registers the building with the manager, and Start then asks the
 * manager whether the level-up pad may show.
 */
#include "economy/cangku_building.h"

#include <algorithm>
#include <cstdint>

#include "economy/building_manager.h"
#include "framework/delay/auto_un_active.h"
#include "framework/helpers/compment_helper.h"
#include "persistence/building_save_data.h"
#include "persistence/game_data_config.h"
#include "player/check_control_unlock.h"
#include "player/player_gather_move.h"
#include "player/player_worker.h"
#include "runtime/resources/fields.h"
#include "runtime/tween/tween.h"

namespace fg {

int32_t CangkuBuilding::GetItemGainMax(buildingType vBtype) {
  // In 64 bits and clamped: a saved level may be anything up to the 32-bit limit.
  const int64_t l = level();
  int64_t most = 0;
  switch (vBtype) {
    case buildingType::coffee:
      most = l + 1;
      break;
    case buildingType::bear:
      most = 3 * l + 3;
      break;
    case buildingType::baloon:
      most = l;
      break;
    // The 0 left here makes ItemStockTrigger refuse the kind, since held plus flying is then at
    // least the limit.
    default:
      break;
  }
  // At level 2147483647 bear comes to 6442450944 and is cut to 2147483647; a negative level gives
  // 0.
  return static_cast<int32_t>(std::clamp<int64_t>(most, 0, INT32_MAX));
}

float CangkuBuilding::GetShangHuoTime() {
  const GameDataConfig* config = GameDataConfig::instance.get();
  const float base = config ? config->shangHuoTime : 5.0f;
  const float perLevel = config ? config->shangHuoTimePerLevel : -0.3f;
  // With the fallback numbers, level 3 waits 5 − 0.9 = 4.1 s.
  return base + perLevel * static_cast<float>(level());
}

float CangkuBuilding::GetShangHuoSpeed() {
  const GameDataConfig* config = GameDataConfig::instance.get();
  const float base = config ? config->shangHuoSpeed : 0.3f;
  const float perLevel = config ? config->shangHuoSpeedPerLv : 0.05f;
  return base + perLevel * static_cast<float>(level());
}

void CangkuBuilding::FlushPlayerLevelSpeed() {
  playerWorker* worker = playerWorker::instance.get();
  if (!worker) return;
  // Assigned, not added, so repeated calls at one level leave the same bonus; level 5 gives 0.1.
  if (worker->move) worker->move->PlusedMoveSpeed = 0.02f * static_cast<float>(level());
  if (worker->transform()->childCount() > 0)
    Tween::ShakeScale(worker->transform()->GetChild(0), 0.9f, 0.5f, 10, 90.0f, true);
}

void CangkuBuilding::LevelUP() {
  if (IsLevelMaxed()) return;
  set_level(level() + 1);
  FlushPlayerLevelSpeed();
  if (GuanliYuan) Tween::ShakeScale(GuanliYuan->transform(), 0.9f, 0.5f, 10, 90.0f, true);
}

void CangkuBuilding::SetLevelUPTriggerVisible(bool visActive) { levelUpPad.Set(*this, visActive); }

void CangkuBuilding::Awake() {
  const auto& save = saveData();
  if (save && save->IsActive)
    if (auto* show = GetComponentInChildren<AutoUnActive>(true))
      show->gameObject()->SetActive(false);
  if (BuildingManager* registry = BuildingManager::instance.get()) registry->cangku = this;
}

void CangkuBuilding::Start() {
  CompmentHelper::GetOrAddCompment<CheckControlUnlock>(gameObject());
  BuildingManager* registry = BuildingManager::instance.get();
  // Without a manager the pad is hidden too.
  if (!registry || !registry->IsShopLevel2()) SetLevelUPTriggerVisible(false);
}

void CangkuBuilding::VisitFields(FieldVisitor& v) {
  GameBuilding::VisitFields(v);
  FG_FIELD(v, GuanliYuan);
}

}  // namespace fg
