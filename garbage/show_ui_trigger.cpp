/*
 * Switches the colliders of a trigger volume on or off, at once or after a delay, and sets up
 * contact routing when the volume is created.
 */
#include "garbage/show_ui_trigger.h"

#include "framework/delay/fuction_delay_run.h"
#include "garbage/garbage_contacts.h"
#include "runtime/physics/collider.h"
#include "runtime/resources/fields.h"
#include "runtime/scene/game_object.h"

namespace fg {

void ShowUITrigger::SetActiveTrigger(bool vIsActive) {
  for (Collider* c : GetComponentsInChildren<Collider>(true)) c->set_enabled(vIsActive);
}

void ShowUITrigger::DelayActiveTrigger() {
  Transform* parent = transform()->parent();
  GameObject* host = parent ? parent->gameObject() : gameObject();
  Ref<ShowUITrigger> self(this);
  // The handle is tested when the call runs, because the trigger may be destroyed during the 0.8
  // s.
  FuctionDelayRun::DelayCall(host, 0.8f, [self] {
    if (self) self->ActiveTrigger();
  });
}

void ShowUITrigger::Awake() { RouteGarbageContacts(); }

void ShowUITrigger::VisitFields(FieldVisitor& v) { FG_FIELD(v, showType); }

}  // namespace fg
