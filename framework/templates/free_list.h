#pragma once
// The reuse step the object pools share.
#include <vector>

#include "runtime/core/ref.h"
#include "runtime/scene/game_object.h"

namespace fg {

// Takes the first object of `list` that still lives and shows it; destroyed ones met on the
// way leave the list too. Null when none is left.
GameObject* TakeFreeObject(std::vector<Ref<GameObject>>& list);

}  // namespace fg
