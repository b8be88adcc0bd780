/*
 * Sends whatever name the field holds at the moment of the call, so a change applies to the next
 * send.
 */
#include "framework/events/event_sender.h"

#include "framework/events/event_dispacher.h"
#include "runtime/resources/fields.h"

namespace fg {

void EventSender::Send() { EventDispacher::GetInstance().send(eventName); }

void EventSender::VisitFields(FieldVisitor& v) { FG_FIELD(v, eventName); }

}  // namespace fg
