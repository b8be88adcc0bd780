#pragma once
// What a report reads of the running park, the way `fairground run` prints it: the player's
// money, the visitors in the park, the open cells and the level of every open building; and
// whether the level is over (the next-level button has been offered).
#include <cstdint>
#include <vector>

#include "persistence/building_type.h"

namespace fg {

class Runtime;

struct BuildingLevel {
  buildingType kind = buildingType::unknow;
  int32_t level = 0;
  bool operator==(const BuildingLevel&) const = default;
};

struct ParkSample {
  double time = 0.0;  // game seconds since the park was built
  int32_t money = 0;
  int32_t visitors = 0;
  int32_t cellsOpen = 0;
  // The open buildings: the ticket booth, the shops in the order they opened, the warehouse.
  std::vector<BuildingLevel> buildings;
  bool levelDone = false;

  // The levels of all open buildings added up.
  int32_t LevelSum() const;
};

ParkSample SamplePark(Runtime& runtime, double time);
// The visitors in the park.
int32_t VisitorsInPark(Runtime& runtime);

}  // namespace fg
