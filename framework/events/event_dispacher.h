#pragma once
// The process-wide event bus, created on first use and never destroyed, and its static
// facade GameEvent. Main thread only; nothing is locked.
#include <functional>
#include <string_view>
#include <utility>

#include "framework/events/event_handle_map.h"

namespace fg {

class EventDispacher : public EventHandleMap {
 public:
  static EventDispacher& GetInstance();
  static void sendEvent(std::string_view eventKey) { GetInstance().send(eventKey); }

 private:
  EventDispacher() = default;
  static EventDispacher* _instance;
};

// What the park registers and sends through: no-argument listeners on the process-wide bus.
class GameEvent {
 public:
  static void addListener(std::string_view key, std::function<void()> act) {
    EventDispacher::GetInstance().addListener(key, std::move(act));
  }
  static void send(std::string_view key) { EventDispacher::GetInstance().send(key); }
};

}  // namespace fg
