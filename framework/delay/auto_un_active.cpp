/*
 * Fills a cool-down from the component's first frame and, when it is full, deactivates the object
 * and drops the component, so that showing the object again later does not hide it a second time.
 */
#include "framework/delay/auto_un_active.h"

#include "runtime/resources/fields.h"
#include "runtime/scene/game_object.h"
#include "runtime/scene/runtime.h"

namespace fg {

void AutoUnActive::Start() {
  if (SetTime > 0.0f) set_UnActiveTime(SetTime);
}

void AutoUnActive::Update() {
  cd.Update(Time::deltaTime());
  if (!cd.IsColdDown()) return;
  gameObject()->SetActive(false);
  Destroy(this);
}

void AutoUnActive::VisitFields(FieldVisitor& v) { FG_FIELD(v, SetTime); }

}  // namespace fg
