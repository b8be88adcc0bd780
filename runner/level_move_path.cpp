/*
 * Joins the waypoints of successive groups into one polyline and measures it.
 */
#include "runner/level_move_path.h"

#include "runner/level_group.h"
#include "runtime/resources/fields.h"

namespace fg {

void LevelMovePath::AddLevelGroupToPath(LevelGroup* vGroup) {
  if (!vGroup) return;
  const std::vector<Vector3> points = vGroup->WayPoints();
  for (size_t i = 0; i < points.size(); ++i) {
    // With a path ending at (0,0,5), a group with points (0,0,5) and (0,0,9) adds only the second.
    const bool sharedStart = i == 0 && vGroup->startPos && !posList.empty() &&
                             posList.back().x == points[0].x && posList.back().y == points[0].y &&
                             posList.back().z == points[0].z;
    if (!sharedStart) posList.push_back(points[i]);
  }
}

float LevelMovePath::PathLength() const {
  float length = 0.0f;
  // Fewer than two points give length 0.
  for (size_t i = 1; i < posList.size(); ++i) length += (posList[i] - posList[i - 1]).magnitude();
  return length;
}

void LevelMovePath::VisitFields(FieldVisitor& v) { FG_FIELD(v, posList); }

}  // namespace fg
