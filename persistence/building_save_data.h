#pragma once
// The saved record of one building kind: unlocked flag, count and level, under the keys
// K+"IsActive" (bool), K+"itemCount" (int) and K+"level" (int), K being the kind's name.
#include <cstdint>
#include <string>

#include "persistence/building_type.h"

namespace fg {

class buildingSaveData {
 public:
  // The record's keys are the kind's name followed by these.
  static constexpr const char* kIsActiveKey = "IsActive";
  static constexpr const char* kItemCountKey = "itemCount";
  static constexpr const char* kLevelKey = "level";

  // Reads the record at once.
  explicit buildingSaveData(buildingType vType);

  // The building is unlocked.
  bool IsActive = false;
  // A goods shop's stock; the carousel's free seats in the cycle being filled; the Ferris
  // wheel's riders aboard.
  int32_t itemCount = 0;
  // At least 1.
  int32_t level = 1;
  buildingType bType;

  // Count defaults to the kind's tuning row; the Ferris wheel's riders never survive a
  // restart (its count is written back as 0); a level of 0 or less is repaired to 1 and the
  // record saved.
  void ReadData();
  // Writes the whole record: IsActive, then itemCount, then level.
  void SaveData();

 private:
  std::string keyStr = "bType";
};

}  // namespace fg
