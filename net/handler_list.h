#pragma once
// Subscribers to a client's event, safe to add, remove and call from any thread: calls see the
// list as it was when they began.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace fg {

template <typename... Args>
class HandlerList {
 public:
  using Handler = std::function<void(Args...)>;
  using Id = uint64_t;

  Id Add(Handler handler) {
    std::lock_guard lock(mutex_);
    auto next = std::make_shared<Entries>(*entries_);
    next->emplace_back(++last_id_, std::move(handler));
    entries_ = std::move(next);
    return last_id_;
  }
  void Remove(Id id) {
    std::lock_guard lock(mutex_);
    auto next = std::make_shared<Entries>();
    for (const auto& e : *entries_)
      if (e.first != id) next->push_back(e);
    entries_ = std::move(next);
  }
  bool empty() const {
    std::lock_guard lock(mutex_);
    return entries_->empty();
  }
  template <typename... CallArgs>
  void Call(CallArgs&&... args) const {
    std::shared_ptr<const Entries> entries;
    {
      std::lock_guard lock(mutex_);
      entries = entries_;
    }
    for (const auto& e : *entries) e.second(args...);
  }

 private:
  using Entries = std::vector<std::pair<Id, Handler>>;
  mutable std::mutex mutex_;
  std::shared_ptr<const Entries> entries_ = std::make_shared<Entries>();
  Id last_id_ = 0;
};

}  // namespace fg
