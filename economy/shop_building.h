#pragma once
// A building that serves visitors: the ticket booth, the goods stands and the rides. For now a
// shop registers with the building registry on its first frame, which is what the unlock pads
// and the level-up stage go by.
#include "economy/game_building.h"

namespace fg {

class ShopBuilding : public GameBuilding {
 public:
  // Switches the shop's level-up pad. Shops have no level-up pad yet, so there is nothing to
  // switch.
  virtual void SetLevelUPTriggerVisible(bool /*visActive*/) {}

  void Start() override;
};

}  // namespace fg
