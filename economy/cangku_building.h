#pragma once
// The warehouse. It registers as the registry's warehouse when it is created.
#include "economy/game_building.h"

namespace fg {

class CangkuBuilding : public GameBuilding {
 public:
  // Switches the warehouse's level-up pad; it has none yet.
  virtual void SetLevelUPTriggerVisible(bool /*visActive*/) {}

  void Awake() override;
  void Start() override;
};

}  // namespace fg
