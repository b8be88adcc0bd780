/*
 * Places a level group by its start and end points so that groups can be chained, and lists the
 * points along it. Awake fills in unset points by child name, so it must run before chaining or
 * reading them. Chain in order, because each group is placed from the previous one's current end
 * point.
 */
#include "runner/level_group.h"

#include "runtime/core/log.h"
#include "runtime/resources/fields.h"
#include "runtime/scene/game_object.h"

namespace fg {

void LevelGroup::Awake() {
  IsDrawPoint = false;
  auto child = [this](const char* name) -> GameObject* {
    Transform* t = transform()->Find(name);
    return t ? t->gameObject() : nullptr;
  };
  if (!startPos) startPos = child("start");
  if (!endPos) endPos = child("end");
}

std::string LevelGroup::MissingPoint() const {
  if (!startPos) return "no start point (set startPos or add a child named \"start\")";
  if (!endPos) return "no end point (set endPos or add a child named \"end\")";
  return {};
}

void LevelGroup::SetToPos(Vector3 pos, Vector3 voffset) {
  // Without a start point the group's own origin stands in for it.
  const Vector3 start = startPos ? startPos->transform()->position() : transform()->position();
  // The group keeps its own offset from origin to start: with the origin at 10, the start at 12
  // and pos 30, the origin moves to 28 and the start lands on 30.
  transform()->set_position(pos + (transform()->position() - start) + voffset);
}

void LevelGroup::ConnectToNext(LevelGroup* vLastGroup) {
  if (!vLastGroup) {
    Log::Error("vLastGroup is null");
    return;
  }
  if (!vLastGroup->endPos) {
    Log::Error("LevelGroup '" + vLastGroup->name() + "' has " + vLastGroup->MissingPoint());
    return;
  }
  SetToPos(vLastGroup->endPos->transform()->position(), Vector3::zero());
}

std::vector<Vector3> LevelGroup::WayPoints() const {
  std::vector<Vector3> points;
  // Without a start point its children are left out as well, since they are found through it.
  if (GameObject* s = startPos.get()) {
    points.push_back(s->transform()->position());
    for (Transform* child : s->transform()->children()) points.push_back(child->position());
  }
  if (GameObject* e = endPos.get()) points.push_back(e->transform()->position());
  return points;
}

void LevelGroup::VisitFields(FieldVisitor& v) {
  FG_FIELD(v, startPos);
  FG_FIELD(v, endPos);
  FG_FIELD(v, IsDrawPoint);
}

}  // namespace fg
