#pragma once
// One cell of the park: its place on the grid, its kind, and the objects made for it.
// A cell is 50 world units square; cell (x, z) is centred at (50·x, y, 50·z).
#include <cstdint>
#include <string>

#include "framework/timers/two_values.h"
#include "park_map/level_cube_type.h"
#include "persistence/building_type.h"
#include "runtime/core/ref.h"
#include "runtime/core/vector3.h"

namespace fg {

class GameObject;

class GridData {
 public:
  static constexpr float kCellSize = 50.0f;

  TwoInt gridIndex;  // x in `one`, z in `two`
  LevelCubeType gridType = LevelCubeType::none;
  // Shown (floor and building) rather than waiting behind an unlock pad.
  bool IsUnlocked = false;
  // Set whenever the cell is opened; asks for a walkable block on a covered cell.
  bool isNeedNavMesh = false;
  Ref<GameObject> gridFloor;
  Ref<GameObject> gridObject;

  // Roads, the start area and the ticket booth start open; a building cell starts open when
  // the player's progress has its building unlocked; covered cells start closed.
  GridData(int32_t x, int32_t z, LevelCubeType vtype);

  int32_t x() const { return gridIndex.one; }
  int32_t z() const { return gridIndex.two; }

  // "x_z", e.g. "12_3" or "-1_0".
  std::string GetGridKey() const { return GetGridKey(x(), z()); }
  static std::string GetGridKey(int32_t x, int32_t z);
  // The centre of cell (x, z) at height y.
  static Vector3 GetGridPos(int32_t x, int32_t z, float y = 0.0f) {
    return {kCellSize * static_cast<float>(x), y, kCellSize * static_cast<float>(z)};
  }

  // The building a cell kind stands for; unknow for the start area, roads and covered cells.
  static buildingType GetBuildingType(LevelCubeType type);

  // The cell carries a template of its own kind (start area or building).
  bool IsNeedCreateFloorUpBuilding() const {
    return gridType != LevelCubeType::none && gridType != LevelCubeType::groupFollow;
  }
  bool IsNeedCreateNavMeshFloor() const { return gridType == LevelCubeType::none || isNeedNavMesh; }
  // A closed cell of its own (not covered by a neighbour) waits behind an unlock pad.
  bool IsNeedCreateUnlockArea() const {
    return gridType != LevelCubeType::groupFollow && !IsUnlocked;
  }
};

}  // namespace fg
