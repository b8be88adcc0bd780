/*
 * Ties a building to its saved record: the level is read from and written to that record, with no
 * second copy kept here.
 */
#include "economy/game_building.h"

#include <cstdint>

#include "persistence/player_data.h"
#include "persistence/shop_game_data.h"
#include "runtime/resources/fields.h"

namespace fg {

const std::shared_ptr<buildingSaveData>& GameBuilding::saveData() {
  // A failed lookup is not remembered, so each call tries again until a record turns up.
  if (!_saveData)
    if (PlayerData* player = PlayerData::instance.get())
      _saveData = player->GetBuildingSaveData(bType);
  return _saveData;
}

int32_t GameBuilding::level() {
  const auto& save = saveData();
  return save ? save->level : 1;
}

void GameBuilding::set_level(int32_t value) {
  const auto& save = saveData();
  if (!save) return;
  save->level = value;
  save->SaveData();
}

bool GameBuilding::IsLevelMaxed() {
  if (level() == INT32_MAX) return true;  // a saved level can go no higher
  if (!data || data->MaxLevel == 0) return false;
  // A saved level 7 under a maximum of 5 also counts as maxed.
  return level() >= data->MaxLevel;
}

void GameBuilding::VisitFields(FieldVisitor& v) { FG_FIELD(v, bType); }

}  // namespace fg
