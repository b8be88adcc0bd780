#pragma once
// Holds the worker still while a just-unlocked building shows itself: on the building's first
// frame, when an auto-hiding child (its unlock show) is still under it, the worker's movement
// freezes for that child's hiding delay.
#include "runtime/scene/component.h"

namespace fg {

class CheckControlUnlock : public Component {
 public:
  void Start() override;
};

}  // namespace fg
