#pragma once
// The warehouse: holds its level and turns it into the warehouse worker's pace, how many goods
// of each kind the park worker may carry, and the park worker's walking bonus.
#include <cstdint>

#include "economy/game_building.h"
#include "economy/shop_level_up_trigger.h"

namespace fg {

class CangkuBuilding : public GameBuilding {
 public:
  // The keeper figure, shaken on each level-up. Optional.
  Ref<GameObject> GuanliYuan;

  // Goods of a kind the park worker may hold, counting those flying to him: at level L coffee
  // L + 1, bear 3L + 3, balloon L, other kinds 0.
  int32_t GetItemGainMax(buildingType vBtype);
  // The warehouse worker's wait between trips and his step per frame.
  float GetShangHuoTime();
  float GetShangHuoSpeed();
  // The park worker walks 0.02 × L faster.
  void FlushPlayerLevelSpeed();
  void LevelUP() override;
  virtual void SetLevelUPTriggerVisible(bool visActive);

  void Awake() override;
  void Start() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  LevelUpPadSwitch levelUpPad;
};

}  // namespace fg
