#pragma once
// Short-lived effects: an instance of an effect template placed in the world and removed after
// a time.
#include <string>

#include "runtime/core/vector3.h"
#include "runtime/resources/fields.h"
#include "runtime/scene/component.h"

namespace fg {

class GameObject;

class GameEffect : public Component {
 public:
  std::string path = "Balls/Prefabs/dajia02";
  float autoDestroyTime = 0.7f;  // seconds
  Vector3 offSet;
  std::string path2 = "fx/yan";
  float autoDestroyTime2 = 0.7f;  // seconds
  Vector3 offSet2;

  // A new instance of the template at `path` at world position `Pos`, removed after
  // `autoDestroyTime` seconds; null when the template is missing.
  static GameObject* Play(const std::string& path, float autoDestroyTime, Vector3 Pos);
  // Play with the first (or second) effect's settings, at this object's position + offset.
  // Meant for animation events.
  void PlayEffect();
  void PlayEffect2();

  void VisitFields(FieldVisitor& v) override {
    FG_FIELD(v, path);
    FG_FIELD(v, autoDestroyTime);
    FG_FIELD(v, offSet);
    FG_FIELD(v, path2);
    FG_FIELD(v, autoDestroyTime2);
    FG_FIELD(v, offSet2);
  }
};

}  // namespace fg
