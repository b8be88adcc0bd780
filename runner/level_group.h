#pragma once
// One group template of the runner level: its start and end points, and the waypoints between
// them (the start point's direct children, in child order). Groups are chained by moving each
// so that its start point lies on the previous group's end point.
#include <vector>

#include "runtime/core/vector3.h"
#include "runtime/scene/component.h"

namespace fg {

class LevelGroup : public Component {
 public:
  // When not set, the template's children named "start" and "end" (looked up on Awake).
  Ref<GameObject> startPos;
  Ref<GameObject> endPos;
  // Read only by an editor drawing the point chain; cleared when the component is created.
  bool IsDrawPoint = true;

  // Moves the group so that its start point lies at pos + voffset.
  void SetToPos(Vector3 pos, Vector3 voffset);
  // Puts this group's start point on vLastGroup's end point; a missing group is logged.
  void ConnectToNext(LevelGroup* vLastGroup);

  // The start point, each direct child of it, then the end point, in world positions; the
  // points that are missing are left out.
  std::vector<Vector3> WayPoints() const;
  // What keeps the group from being chained ("no start point", "no end point"), or empty.
  std::string MissingPoint() const;

  void Awake() override;
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace fg
