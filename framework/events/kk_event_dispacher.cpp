/*
 * Listening attaches a bus to the object on demand and sending merely looks one up, so a message
 * sent before the first listener is lost, not queued.
 */
#include "framework/events/kk_event_dispacher.h"

#include <utility>

#include "framework/helpers/compment_helper.h"
#include "runtime/scene/game_object.h"

namespace fg {

kkMessager* kkMessagerHelper::GetkkMessanger(GameObject* resiveObj) {
  return CompmentHelper::GetOrAddCompment<kkMessager>(resiveObj);
}

void kkMessagerHelper::kkSendMessage(GameObject* resiveObj, std::string_view messageStr) {
  if (!resiveObj) return;
  if (auto* bus = resiveObj->GetComponent<kkMessager>()) bus->send(messageStr);
}

void kkMessagerHelper::kkAddListener(GameObject* resiveObj, std::string_view messageStr,
                                     std::shared_ptr<GameHandler> handle) {
  // With a null object there is no bus, and the handler goes unregistered without an error.
  if (kkMessager* bus = GetkkMessanger(resiveObj)) bus->addListener(messageStr, std::move(handle));
}

}  // namespace fg
