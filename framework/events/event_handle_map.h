#pragma once
// The listener table behind both buses: per event key (compared by value, case-sensitive) an
// ordered list of handlers. A key is present from its first listener on and is never removed,
// even when its list is emptied.
//
// Sending walks the key's live list in order and calls each handler before returning. A
// handler may send other events or the same key again (the nested send walks the list from
// the start), and may change the lists of other keys. Changing the list of the key being sent
// ends the walk after that handler with an InvalidOperationError thrown to the sender.
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/events/game_handler.h"

namespace fg {

class InvalidOperationError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

class EventHandleMap {
 public:
  using HandlerList = std::vector<std::shared_ptr<GameHandler>>;

  EventHandleMap() = default;
  EventHandleMap(const EventHandleMap&) = delete;
  EventHandleMap& operator=(const EventHandleMap&) = delete;

  // An empty key (or a null handle) is ignored. The same handler added twice is called twice.
  void addListener(std::string_view eventKey, std::shared_ptr<GameHandler> handle);
  // Wraps the callback in a handler of its own, which is not returned: it cannot be removed.
  void addListener(std::string_view eventKey, std::function<void()> callback);
  // Removes every entry that is this very handler; the others keep their order.
  void removeListener(std::string_view eventKey, const GameHandler* handle);
  void removeListener(std::string_view eventKey, const std::shared_ptr<GameHandler>& handle) {
    removeListener(eventKey, handle.get());
  }

  void send(std::string_view eventKey);
  void sendWithStringPar(std::string_view eventKey, Object* obj,
                         const std::vector<std::string>& para);
  void sendWithIntPar(std::string_view eventKey, Object* obj, const std::vector<int32_t>& para);
  void sendWithFloatPar(std::string_view eventKey, Object* obj, const std::vector<float>& para);

  // The key's list, or null when nothing was ever added under it.
  const HandlerList* Find(std::string_view eventKey) const;
  // Forgets every key (between tests, or when the table's owner resets). Not during a send.
  void Clear();

 private:
  struct Entry {
    HandlerList handlers;
    uint64_t version = 0;  // rises with every change, so a send can tell
  };
  struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  class SendScope;

  template <typename Call>
  void Walk(std::string_view eventKey, const Call& call);

  // Node-based, so an entry stays put while a handler adds other keys.
  std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>> map_;
  int32_t sending_ = 0;
  // Handlers removed during a send live until the outermost send returns: one of them may be
  // the handler that is running.
  std::vector<std::shared_ptr<GameHandler>> removed_while_sending_;
};

}  // namespace fg
