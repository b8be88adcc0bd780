/*
 * Forwards a component's eventName field to the process-wide bus; an empty name, or one without
 * listeners, reaches nobody.
 */
#include "framework/events/event_sender.h"

#include "framework/events/event_dispacher.h"
#include "runtime/resources/component_registry.h"
#include "runtime/resources/fields.h"

namespace fg {

FG_REGISTER_COMPONENT(EventSender);

void EventSender::Send() { EventDispacher::GetInstance().send(eventName); }

void EventSender::VisitFields(FieldVisitor& v) { FG_FIELD(v, eventName); }

}  // namespace fg
