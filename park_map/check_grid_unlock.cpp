/*
 * Hands each cell of a building's follow list to the map manager, together with the building's own
 * grid data.
 */
#include "park_map/check_grid_unlock.h"

#include "park_map/grid_map_manager.h"
#include "runtime/resources/fields.h"

namespace fg {

void GridUnlockData::VisitFields(FieldVisitor& v) {
  FG_FIELD(v, isNeedNavMesh);
  FG_FIELD(v, x);
  FG_FIELD(v, y);
}

void CheckGridUnlock::CheckUnlockGrid(const GridData& vdata) {
  GridMapManager* map = GridMapManager::instance.get();
  // Without a map manager the list is skipped and no error is raised.
  if (!map) return;
  for (const GridUnlockData& row : unlockCheckGridList)
    map->UnlockGridCheck(vdata, row.x, row.y, row.isNeedNavMesh);
}

void CheckGridUnlock::VisitFields(FieldVisitor& v) { FG_FIELD(v, unlockCheckGridList); }

}  // namespace fg
