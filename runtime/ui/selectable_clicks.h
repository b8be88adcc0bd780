#pragma once
// Turns pointer presses and releases into clicks on selectables, before the frame's updates.
#include <vector>

#include "runtime/scene/runtime.h"
#include "runtime/ui/selectable.h"

namespace fg {

class SelectableClicks : public RuntimeSystem {
 public:
  explicit SelectableClicks(Runtime& runtime) : runtime_(runtime) {}

  void Add(Selectable* s) { enabled_.emplace_back(s); }
  void Remove(Selectable* s);
  // The selectable under a screen point that a click would reach, or null.
  Selectable* HitAt(Vector2 screenPos) const;

  void BeforeUpdate(float dt) override;

 private:
  Runtime& runtime_;
  std::vector<Ref<Selectable>> enabled_;  // in the order they were enabled
  Ref<Selectable> pressed_;
};

}  // namespace fg
