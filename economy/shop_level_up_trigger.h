#pragma once
// The level-up pad of a building and the figure standing by it. Shops and the warehouse find
// them among their children and show them once the level-up stage is reached; paying into the
// pad comes with the level-up pads themselves.
#include "runtime/core/ref.h"
#include "runtime/scene/game_object.h"

namespace fg {

class shopLevelUPTrigger : public Component {};

// Marks the figure standing by a level-up pad.
class LevelUPNPC : public Component {};

// Finds a building's pad and figure among its children (inactive ones too) and switches them;
// shown ones get a scale shake. Shared by shops and the warehouse.
struct LevelUpPadSwitch {
  Ref<shopLevelUPTrigger> pad;
  Ref<GameObject> figure;
  bool lookedUp = false;
  void Set(Component& building, bool visActive);
};

}  // namespace fg
