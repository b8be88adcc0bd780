/*
 * Prints the map into a character grid in layers. ParkTextMap measures the bounding box of the
 * cells in initedData, fills a blank grid of that size, writes kind and open state for each cell,
 * then overwrites the state character with visible pads and last with the worker. Later layers
 * win, so the worker hides a pad mark in the same cell.
 */
#include "park_map/park_text_map.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include "park_map/grid_map_manager.h"
#include "park_map/unlock_floor_trigger.h"
#include "park_map/unlock_floor_trigger_manager.h"
#include "player/player_worker.h"
#include "runtime/scene/game_object.h"

namespace fg {
namespace {

char KindChar(LevelCubeType type) {
  switch (type) {
    case LevelCubeType::none:
      return '.';
    case LevelCubeType::group1:
      return 'S';
    case LevelCubeType::group2:
      return 'T';
    case LevelCubeType::group3:
      return 'C';
    case LevelCubeType::group4:
      return 'B';
    case LevelCubeType::group5:
      return 'R';
    case LevelCubeType::group6:
      return 'W';
    case LevelCubeType::group7:
      return 'M';
    case LevelCubeType::group8:
      return 'F';
    case LevelCubeType::groupFollow:
      return 'f';
  }
  return '?';
}

// Cells reach 25 units either side of their centre: 74 gives cell 1, 75 gives cell 2, and -25
// rounds away from zero to -1.
int32_t CellOf(float world) {
  return static_cast<int32_t>(std::lround(world / GridData::kCellSize));
}

}  // namespace

std::string ParkTextMap(const GridMapManager& map) {
  if (map.initedData.empty()) return "(no park)\n";
  int32_t minX = INT32_MAX, maxX = INT32_MIN, minZ = INT32_MAX, maxZ = INT32_MIN;
  for (const auto& [key, cell] : map.initedData) {
    minX = std::min(minX, cell->x());
    maxX = std::max(maxX, cell->x());
    minZ = std::min(minZ, cell->z());
    maxZ = std::max(maxZ, cell->z());
  }
  const int32_t width = maxX - minX + 1;
  std::vector<std::string> rows(static_cast<size_t>(maxZ - minZ + 1),
                                std::string(static_cast<size_t>(2 * width), ' '));
  // Row 0 is the highest z. With minX = 2 and maxZ = 5, cell (4, 3) starts at row 2, column 4.
  // There is no range check, so callers must stay inside the box.
  auto at = [&](int32_t x, int32_t z) -> char* {
    return &rows[static_cast<size_t>(maxZ - z)][static_cast<size_t>(2 * (x - minX))];
  };
  for (const auto& [key, cell] : map.initedData) {
    char* c = at(cell->x(), cell->z());
    c[0] = KindChar(cell->gridType);
    c[1] = map.IsdataUnlocked(key) ? ' ' : '#';
  }
  if (UnlockFloorTriggerManager* pads = UnlockFloorTriggerManager::Current())
    for (const auto& [key, pad] : pads->triggerDic)
      if (pad && pad->unlockData && pad->gameObject()->activeInTree() &&
          map.initedData.contains(key))
        at(pad->unlockData->x(), pad->unlockData->z())[1] = '$';
  if (playerWorker* worker = playerWorker::instance.get()) {
    const Vector3 p = worker->transform()->position();
    const int32_t x = CellOf(p.x), z = CellOf(p.z);
    if (x >= minX && x <= maxX && z >= minZ && z <= maxZ) at(x, z)[1] = '@';
  }
  std::string text;
  for (std::string& row : rows) {
    // For an all-blank row the search gives npos, and npos + 1 wraps to 0, so the whole row is
    // erased.
    row.erase(row.find_last_not_of(' ') + 1);
    text += row + "\n";
  }
  return text;
}

}  // namespace fg
