/*
 * Holds the money and the building records, and passes money changes on to the save and to
 * listeners. Awake loads before it publishes instance, and Start then announces the loaded values.
 * Each change of money goes through one clamp, done in 64 bits.
 */
#include "persistence/player_data.h"

#include <algorithm>
#include <cstdint>

#include "framework/events/event_dispacher.h"
#include "framework/events/game_event_str.h"
#include "persistence/game_data_save.h"
#include "runtime/resources/fields.h"

namespace fg {

void PlayerData::Awake() {
  ReadAllData();
  instance = this;
}

void PlayerData::Start() { FlushData(); }

void PlayerData::OnDestroy() {
  if (instance.get() == this) instance.Reset();
}

void PlayerData::VisitFields(FieldVisitor& v) {
  FG_FIELD(v, ResetData);
  FG_FIELD(v, GoldPoint);
}

namespace {
// Money stays within 0 and the largest 32-bit total, whatever a save or a payment holds.
int32_t Saturated(int64_t money) {
  return static_cast<int32_t>(std::clamp<int64_t>(money, 0, INT32_MAX));
}
}  // namespace

void PlayerData::AddGoldPoint(int32_t vGpointAdd) {
  // Widened before adding so the sum cannot overflow: 50 with -80 added gives 0, and a total above
  // 2147483647 stays there.
  GoldPoint = Saturated(int64_t{GoldPoint} + vGpointAdd);
}

void PlayerData::PayGold(int32_t vGpointAdd) {
  GoldPoint = Saturated(int64_t{GoldPoint} + vGpointAdd);
  // Saved before the event goes out, so a listener that reads the store finds the new amount.
  SaveAllData();
  FlushData();
}

void PlayerData::SaveAllData() { GameDataSave::SetInt(kGoldPointKey, GoldPoint); }

void PlayerData::FlushData() { GameEvent::send(GameEventStr::flushPlayerData); }

void PlayerData::ReadAllData() {
  // A negative saved amount loads as 0.
  GoldPoint = Saturated(GameDataSave::GetInt(kGoldPointKey, 0));
  // Reloading creates new records; pointers obtained earlier keep the old ones alive but detached
  // from this map.
  buildingData.clear();
  for (buildingType kind : kRecordKinds)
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
  // An already unlocked kind returns early, which avoids a needless save.
  if (!record || record->IsActive) return;
  record->IsActive = true;
  record->SaveData();
}

}  // namespace fg
