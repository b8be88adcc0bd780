#pragma once
// Marks the player's start point (and facing) inside the start area's template.
#include "runtime/scene/component.h"

namespace fg {

class BornPos : public Component {};

}  // namespace fg
