#pragma once
#include <functional>
#include <vector>

namespace fg {

// The click listeners of a button, called in the order they were added.
class ClickEvent {
 public:
  void AddListener(std::function<void()> call) {
    if (call) listeners_.push_back(std::move(call));
  }
  void RemoveAllListeners() { listeners_.clear(); }
  size_t listenerCount() const { return listeners_.size(); }
  // A listener may add or remove listeners; the ones present at the start are called.
  void Invoke() const {
    const auto calls = listeners_;
    for (const auto& call : calls) call();
  }

 private:
  std::vector<std::function<void()>> listeners_;
};

}  // namespace fg
