#pragma once
// Builds the whole runner level on its first frame: every group of the LevelGroupPath is made
// from its template under this object, scaled to 0.2, chained end to start, and its waypoints
// appended to the LevelMovePath. A group that cannot be chained (no LevelGroup, no start or end
// point) is logged with its template path and left out; the chain goes on from the group
// before it.
#include <cstdint>
#include <vector>

#include "runtime/core/vector3.h"
#include "runtime/scene/component.h"

namespace fg {

class LevelGroup;
class LevelGroupPath;
class LevelMovePath;

class LevelGroupCreator : public Component {
 public:
  // Groups one level may have; composition beyond that is not built.
  static constexpr int32_t kMaxGroups = 5000;
  static constexpr float kGroupScale = 0.2f;

  static inline Ref<LevelGroupCreator> instance;

  // Where the next group's start point goes before any group exists; then the last group's
  // end point.
  Vector3 creatPos;
  Ref<LevelGroup> lastGroup;
  Ref<GameObject> player;  // not used by the composition
  Ref<LevelGroupPath> path;
  Ref<LevelMovePath> movePath;
  // The groups made, in creation order.
  std::vector<Ref<GameObject>> createRootList;
  int32_t yearDeco = 0;  // not used by the composition

  void CreateNextGroup();
  void CreateOneGroup();

  void Start() override;
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace fg
