#pragma once
// A building's follow list: the cells it covers besides its own, which open with it.
#include <cstdint>
#include <vector>

#include "runtime/scene/component.h"

namespace fg {

class FieldVisitor;
class GridData;

// One covered cell, as an offset in cells from the building's cell along world x (x) and z (y).
struct GridUnlockData {
  bool isNeedNavMesh = false;  // the cell gets a walkable block for the visitors
  int32_t x = 0;
  int32_t y = 0;
  void VisitFields(FieldVisitor& v);
};

class CheckGridUnlock : public Component {
 public:
  std::vector<GridUnlockData> unlockCheckGridList;

  // Opens every listed cell that the image has, in list order.
  void CheckUnlockGrid(const GridData& vdata);
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace fg
