#include "persistence/building_save_data.h"

#include "persistence/game_data_config.h"
#include "persistence/game_data_save.h"
#include "runtime/core/log.h"

namespace fg {
namespace {

// The count a kind starts with before any save exists.
int32_t DefaultCount(buildingType kind) {
  if (GameDataConfig* config = GameDataConfig::instance.get()) {
    const auto it = config->shopDataDic.find(kind);
    if (it != config->shopDataDic.end()) return it->second->itemCount;
  }
  const int32_t fallback = shopGameData().itemCount;
  Log::Error("PlayerData: no tuning row for building kind " + ToString(kind) +
             "; its count starts at " + std::to_string(fallback));
  return fallback;
}

}  // namespace

buildingSaveData::buildingSaveData(buildingType vType) : bType(vType) {
  // The key prefix must be set before reading, or every kind would share the keys of the initial
  // "bType".
  keyStr = ToString(vType);
  ReadData();
}

void buildingSaveData::ReadData() {
  itemCount = GameDataSave::GetInt(keyStr + kItemCountKey, DefaultCount(bType));
  IsActive = GameDataSave::GetBool(keyStr + kIsActiveKey);
  if (bType == buildingType::motianlun) {
    itemCount = 0;
    GameDataSave::SetInt(keyStr + kItemCountKey, 0);
  }
  level = GameDataSave::GetInt(keyStr + kLevelKey, 1);
  if (level <= 0) {
    level = 1;
    SaveData();
  }
}

void buildingSaveData::SaveData() {
  GameDataSave::SetBool(keyStr + kIsActiveKey, IsActive);
  GameDataSave::SetInt(keyStr + kItemCountKey, itemCount);
  GameDataSave::SetInt(keyStr + kLevelKey, level);
}

}  // namespace fg
