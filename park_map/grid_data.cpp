/*
 * Sets whether a cell starts open and supplies its dictionary key and building type. The
 * constructor uses GetBuildingType to find the saved progress of a building cell.
 */
#include "park_map/grid_data.h"

#include "persistence/player_data.h"

namespace fg {

GridData::GridData(int32_t x, int32_t z, LevelCubeType vtype) : gridIndex(x, z), gridType(vtype) {
  switch (vtype) {
    case LevelCubeType::none:
    case LevelCubeType::group1:
    case LevelCubeType::group2:
      IsUnlocked = true;
      break;
    // Covered cells have no progress of their own; a building's follow list opens them.
    case LevelCubeType::groupFollow:
      IsUnlocked = false;
      break;
    default: {
      // Without progress loaded every building waits behind its pad.
      PlayerData* player = PlayerData::instance.get();
      const auto save = player ? player->GetBuildingSaveData(GetBuildingType(vtype)) : nullptr;
      // Needs both a record and its active flag: a group3 cell opens only if the coffee record
      // exists and is active.
      IsUnlocked = save && save->IsActive;
      break;
    }
  }
}

std::string GridData::GetGridKey(int32_t x, int32_t z) {
  // The separator keeps cells apart: (1, 23) gives "1_23" and (12, 3) gives "12_3".
  return std::to_string(x) + "_" + std::to_string(z);
}

buildingType GridData::GetBuildingType(LevelCubeType type) {
  switch (type) {
    case LevelCubeType::group2:
      return buildingType::ticket;
    case LevelCubeType::group3:
      return buildingType::coffee;
    case LevelCubeType::group4:
      return buildingType::baloon;
    case LevelCubeType::group5:
      return buildingType::bear;
    case LevelCubeType::group6:
      return buildingType::cangKu;
    case LevelCubeType::group7:
      return buildingType::muma;
    case LevelCubeType::group8:
      return buildingType::motianlun;
    default:
      return buildingType::unknow;
  }
}

}  // namespace fg
