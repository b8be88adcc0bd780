#pragma once
#include "runtime/ui/click_event.h"
#include "runtime/ui/selectable.h"

namespace fg {

// The standard overlay button: a click calls every click listener.
class Button final : public Selectable {
 public:
  ClickEvent onClick;

 protected:
  void OnPointerClick() override { onClick.Invoke(); }
};

}  // namespace fg
