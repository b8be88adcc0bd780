/*
 * Holds the player's gold and the building records in memory, fills them in Awake and sends a game
 * event when the display should refresh. PayGold changes, saves and announces the gold in one
 * call, while unlocking a building saves just that building's record.
 */
#include "persistence/player_data.h"

#include "framework/events/event_dispacher.h"
#include "framework/events/game_event_str.h"
#include "persistence/game_data_save.h"
#include "runtime/resources/component_registry.h"
#include "runtime/resources/fields.h"

namespace fg {

FG_REGISTER_COMPONENT(PlayerData);

void PlayerData::Awake() {
  // Loading comes first, so code that finds instance set also finds the records filled.
  ReadAllData();
  instance = this;
}

void PlayerData::Start() { FlushData(); }

void PlayerData::OnDestroy() {
  // Another component may have become the instance since; that one must stay.
  if (instance.get() == this) instance.Reset();
}

void PlayerData::VisitFields(FieldVisitor& v) {
  FG_FIELD(v, ResetData);
  FG_FIELD(v, GoldPoint);
}

void PlayerData::AddGoldPoint(int32_t vGpointAdd) { GoldPoint += vGpointAdd; }

void PlayerData::PayGold(int32_t vGpointAdd) {
  // A price of 300 is passed as -300, so 1000 becomes 700. Saving precedes the event, so a
  // listener that reads the store gets the new amount.
  GoldPoint += vGpointAdd;
  SaveAllData();
  FlushData();
}

void PlayerData::SaveAllData() { GameDataSave::SetInt("GoldPoint", GoldPoint); }

void PlayerData::FlushData() { GameEvent::send(GameEventStr::flushPlayerData); }

void PlayerData::ReadAllData() {
  GoldPoint = GameDataSave::GetInt("GoldPoint", 0);
  // emplace does not replace an existing key, so without the clear a second read would keep the
  // old records.
  buildingData.clear();
  for (buildingType kind : {buildingType::baloon, buildingType::bear, buildingType::coffee,
                            buildingType::muma, buildingType::motianlun, buildingType::cangKu})
    buildingData.emplace(kind, std::make_shared<buildingSaveData>(kind));
}

std::shared_ptr<buildingSaveData> PlayerData::GetBuildingSaveData(buildingType vtype) const {
  const auto it = buildingData.find(vtype);
  return it == buildingData.end() ? nullptr : it->second;
}

bool PlayerData::IsBuildingUnlock(buildingType vtype) const {
  const auto record = GetBuildingSaveData(vtype);
  return !record || record->IsActive;
}

void PlayerData::SetBuildingUnlock(buildingType vtype) {
  const auto record = GetBuildingSaveData(vtype);
  if (!record || record->IsActive) return;
  record->IsActive = true;
  record->SaveData();
}

}  // namespace fg
