#pragma once
// A building of the park: its kind, its saved level and its tuning row.
#include <cstdint>
#include <memory>

#include "persistence/building_type.h"
#include "runtime/scene/component.h"

namespace fg {

class buildingSaveData;
class shopGameData;

class GameBuilding : public Component {
 public:
  buildingType bType = buildingType::ticket;
  // Tuning of this kind; null until a subclass looks it up.
  std::shared_ptr<const shopGameData> data;

  // The saved record of this kind, looked up once it exists; null for the ticket booth.
  const std::shared_ptr<buildingSaveData>& saveData();
  // 1 without a record; a write is saved at once, and ignored without a record.
  int32_t level();
  void set_level(int32_t value);

  virtual void LevelUP() { set_level(level() + 1); }
  // False without tuning or without a maximum level.
  virtual bool IsLevelMaxed();
  // The carousel and the Ferris wheel.
  bool IsPlayShop() const {
    return bType == buildingType::muma || bType == buildingType::motianlun;
  }

  void VisitFields(FieldVisitor& v) override;

 private:
  std::shared_ptr<buildingSaveData> _saveData;
};

}  // namespace fg
