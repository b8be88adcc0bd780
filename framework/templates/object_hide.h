#pragma once
// Hides an object by moving it far away: it stays active and its components keep running.
#include "runtime/core/vector3.h"
#include "runtime/resources/fields.h"
#include "runtime/scene/component.h"

namespace fg {

class GameObject;

class ObjectHide : public Component {
 public:
  static constexpr Vector3 FarAwayPos{999999.0f, 999999.0f, 999999.0f};

  // Nothing for null; otherwise through the object's ObjectHide, attached if needed.
  static void SetVisible(GameObject* obj, bool vIsVisible);
  // Hiding remembers the local position (only when visible, so hiding twice keeps the first);
  // showing puts it back.
  void SetVisible(bool vIsVisible);

  void VisitFields(FieldVisitor& v) override {
    FG_FIELD(v, OldPos);
    FG_FIELD(v, IsVisible);
  }

 private:
  Vector3 OldPos;
  bool IsVisible = true;
};

}  // namespace fg
