#include "economy/font_fly.h"

#include "runtime/resources/fields.h"
#include "runtime/scene/game_object.h"
#include "runtime/scene/runtime.h"

namespace fg {

void FontFly::Start() { htime.ResetCoolTime(holdTime, 0.0f); }

void FontFly::Update() {
  if (flyLength > 0.0f) {
    // An overlay element's world y is its screen y, so one move serves both.
    transform()->Translate(Vector3::up() * speed);
    flyLength -= speed;
    return;
  }
  if (htime.CheckUpdate(Time::deltaTime())) Destroy(gameObject());
}

void FontFly::VisitFields(FieldVisitor& v) {
  FG_FIELD(v, flyLength);
  FG_FIELD(v, speed);
  FG_FIELD(v, holdTime);
}

}  // namespace fg
