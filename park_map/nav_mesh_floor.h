#pragma once
// A marker on an invisible walkable surface of a building: on its object's second frame it
// makes the object a navigation source (so its box joins the visitors' walkable ground) and
// removes itself.
#include <cstdint>

#include "runtime/scene/component.h"

namespace fg {

class NavMeshFloor : public Component {
 public:
  int32_t waitFrame = 1;

  void Update() override;
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace fg
