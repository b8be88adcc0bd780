/*
 * Keeps the listeners of each key and calls them in the order they were added. The four send
 * methods differ only in the lambda they hand to Walk, which finds the entry, opens a SendScope
 * and calls handler after handler. The add and remove methods raise the entry's version, which
 * Walk compares after every call, and sending_ tells removeListener and Clear that a walk is under
 * way.
 */
#include "framework/events/event_handle_map.h"

#include <utility>

namespace fg {

// Counts nested sends across all keys: a send inside a send takes sending_ to 2, and only the
// return to 0 frees the removed handlers. As a destructor does the counting down, a throwing
// handler cannot leave the count raised.
class EventHandleMap::SendScope {
 public:
  explicit SendScope(EventHandleMap& map) : map_(map) { ++map_.sending_; }
  ~SendScope() {
    if (--map_.sending_ == 0) map_.removed_while_sending_.clear();
  }
  SendScope(const SendScope&) = delete;
  SendScope& operator=(const SendScope&) = delete;

 private:
  EventHandleMap& map_;
};

void EventHandleMap::addListener(std::string_view eventKey, std::shared_ptr<GameHandler> handle) {
  if (eventKey.empty() || !handle) return;
  auto it = map_.find(eventKey);
  if (it == map_.end()) it = map_.emplace(std::string(eventKey), Entry{}).first;
  it->second.handlers.push_back(std::move(handle));
  ++it->second.version;
}

void EventHandleMap::addListener(std::string_view eventKey, std::function<void()> callback) {
  if (eventKey.empty()) return;
  addListener(eventKey, std::make_shared<GameHandler>(std::move(callback)));
}

void EventHandleMap::removeListener(std::string_view eventKey, const GameHandler* handle) {
  auto it = map_.find(eventKey);
  if (it == map_.end()) return;
  HandlerList& list = it->second.handlers;
  bool changed = false;
  // The index stays put after an erase because the next element has moved into slot i: removing A
  // from [A, B, A] erases slot 0, passes B, then erases slot 1.
  for (size_t i = 0; i < list.size();) {
    if (list[i].get() == handle) {
      if (sending_ > 0) removed_while_sending_.push_back(std::move(list[i]));
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
      changed = true;
    } else {
      ++i;
    }
  }
  if (changed) ++it->second.version;
}

template <typename Call>
void EventHandleMap::Walk(std::string_view eventKey, const Call& call) {
  if (eventKey.empty()) return;
  auto it = map_.find(eventKey);
  if (it == map_.end()) return;
  SendScope scope(*this);
  Entry& entry = it->second;
  const uint64_t version = entry.version;
  for (size_t i = 0; i < entry.handlers.size(); ++i) {
    // A raw pointer, not a reference into the list: the list may reallocate during the call.
    GameHandler* handler = entry.handlers[i].get();
    call(*handler);
    // Two listeners added give version 2; if the first removes itself the version is 3, and the
    // second is not called. A change made by the last listener throws as well.
    if (entry.version != version)
      throw InvalidOperationError("the listeners of event '" + std::string(eventKey) +
                                  "' changed while it was being sent");
  }
}

void EventHandleMap::send(std::string_view eventKey) {
  Walk(eventKey, [](GameHandler& h) { h.Invoke(); });
}

void EventHandleMap::sendWithStringPar(std::string_view eventKey, Object* obj,
                                       const std::vector<std::string>& para) {
  Walk(eventKey, [&](GameHandler& h) { h.Invoke(obj, para); });
}

void EventHandleMap::sendWithIntPar(std::string_view eventKey, Object* obj,
                                    const std::vector<int32_t>& para) {
  Walk(eventKey, [&](GameHandler& h) { h.Invoke(obj, para); });
}

void EventHandleMap::sendWithFloatPar(std::string_view eventKey, Object* obj,
                                      const std::vector<float>& para) {
  Walk(eventKey, [&](GameHandler& h) { h.Invoke(obj, para); });
}

const EventHandleMap::HandlerList* EventHandleMap::Find(std::string_view eventKey) const {
  auto it = map_.find(eventKey);
  return it == map_.end() ? nullptr : &it->second.handlers;
}

void EventHandleMap::Clear() {
  if (sending_ > 0) throw std::logic_error("an event table cannot be cleared during a send");
  map_.clear();
}

}  // namespace fg
