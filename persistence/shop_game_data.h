#pragma once
// Tuning of one building kind, set on the scene's GameDataConfig.
#include <cstdint>

#include "persistence/building_type.h"

namespace fg {

class FieldVisitor;

class shopGameData {
 public:
  // The kind this row tunes; the key of GameDataConfig::shopDataDic.
  buildingType type = buildingType::ticket;
  // Count before any save exists: a goods shop's stock, the carousel's free seats.
  int32_t itemCount = 5;
  // Capacity at level 1: a goods shop's stock, a ride's seats.
  int32_t itemCountMax = 10;
  // Highest level; 0: no maximum.
  int32_t MaxLevel = 10;
  // Capacity added per level above 1.
  int32_t levelUPCount = 2;
  // Price of the unlock pad of this building's area.
  int32_t unlockPrice = 500;
  // Base price of a level-up.
  int32_t levelUPPrice = 500;
  // Seconds a queue spends serving one visitor.
  float buyTime = 5.0f;
  // Money paid out per money piece taken from the shop's gold stack.
  int32_t goldStackCount = 10;

  void VisitFields(FieldVisitor& v);
};

// Warehouse tuning: no fields, unused.
class cangkuGameData {};

}  // namespace fg
