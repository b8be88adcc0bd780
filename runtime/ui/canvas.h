#pragma once
// The screen overlay. Elements are objects below a Canvas; their world position is their
// screen point in pixels (x, y; z unused), so moving an element is moving its transform.
#include "runtime/scene/component.h"

namespace fg {

class Canvas final : public Component {
 public:
  // The canvas an object's element belongs to, or null for an object of the 3D world.
  static Canvas* Of(const GameObject& go);
};

}  // namespace fg
