#pragma once
// Per-object event buses: a scene object that carries a kkMessager can be sent events
// addressed to it alone. The bus lives and dies with its object.
#include <memory>
#include <string>
#include <string_view>

#include "framework/events/event_handle_map.h"
#include "runtime/scene/component.h"

namespace fg {

class kkEventDispacher : public Component, public EventHandleMap {
 public:
  void sendEvent(std::string_view eventKey) { send(eventKey); }
};

// The bus type kkMessagerHelper looks for and attaches.
class kkMessager : public kkEventDispacher {};

class kkMessagerHelper {
 public:
  // The object's kkMessager, attached first when it has none; null for a missing object.
  static kkMessager* GetkkMessanger(GameObject* resiveObj);
  // Sends only when the object already carries a kkMessager; attaches nothing.
  static void kkSendMessage(GameObject* resiveObj, std::string_view messageStr);
  static void kkAddListener(GameObject* resiveObj, std::string_view messageStr,
                            std::shared_ptr<GameHandler> handle);
};

// A message record of the combat kit; the buses do not use it.
class kkMessage {
 public:
  std::string MessageStr;
};

}  // namespace fg
