#pragma once
// The runner's path: the polyline of every group's waypoints, in level order.
#include <vector>

#include "runtime/core/vector3.h"
#include "runtime/scene/component.h"

namespace fg {

class LevelGroup;

class LevelMovePath : public Component {
 public:
  std::vector<Vector3> posList;

  // Appends the group's waypoints; its start point only when it is not exactly the last point
  // already there (chained groups share it).
  void AddLevelGroupToPath(LevelGroup* vGroup);
  // The polyline's length.
  float PathLength() const;

  void VisitFields(FieldVisitor& v) override;
};

}  // namespace fg
