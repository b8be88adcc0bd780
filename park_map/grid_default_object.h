#pragma once
// Marks a decoration of a floor tile (a tree, a bench). Its mesh colliders go on the layer
// "tree"; the map manager hides the decoration when a building stands on the tile.
#include "runtime/scene/component.h"

namespace fg {

class GridDefaultObject : public Component {
 public:
  void Start() override;
};

}  // namespace fg
