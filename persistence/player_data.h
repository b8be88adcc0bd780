#pragma once
// The player's saved progress: money and one record per building kind that has one. Values
// are written through the preference store when they change; nothing else keeps them.
//
// Start-up: the records are read when the component is created (GameDataConfig must exist
// by then, for the default counts), and only then does it become `instance`; on its first
// frame it sends "GE_flushPlayerData" once so the HUD shows the loaded money.
#include <tsl/ordered_map.h>
#include <cstdint>
#include <memory>

#include "persistence/building_save_data.h"
#include "persistence/building_type.h"
#include "runtime/core/ref.h"
#include "runtime/scene/component.h"

namespace fg {

class PlayerData : public Component {
 public:
  static inline Ref<PlayerData> instance;
  static constexpr const char* kGoldPointKey = "GoldPoint";
  // The kinds with a saved record, in the order they are read.
  static constexpr buildingType kRecordKinds[] = {buildingType::baloon, buildingType::bear,
                                                  buildingType::coffee, buildingType::muma,
                                                  buildingType::motianlun, buildingType::cangKu};

  // Not read.
  bool ResetData = false;
  // The player's money, saved as "GoldPoint".
  int32_t GoldPoint = 0;
  // Records of baloon, bear, coffee, muma, motianlun and cangKu, in that order. The ticket
  // booth and unknow have none.
  tsl::ordered_map<buildingType, std::shared_ptr<buildingSaveData>> buildingData;

  // Adds without saving or notifying: the caller does both.
  void AddGoldPoint(int32_t vGpointAdd);
  // Adds (callers pay with a negative amount), saves and notifies.
  void PayGold(int32_t vGpointAdd);
  // Writes "GoldPoint"; the building records save themselves.
  void SaveAllData();
  // Sends "GE_flushPlayerData".
  void FlushData();
  void ReadAllData();
  // Null for a kind without a record.
  std::shared_ptr<buildingSaveData> GetBuildingSaveData(buildingType vtype) const;
  // True for a kind without a record.
  bool IsBuildingUnlock(buildingType vtype) const;
  // Sets and saves the unlock flag of a locked kind; nothing otherwise.
  void SetBuildingUnlock(buildingType vtype);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace fg
