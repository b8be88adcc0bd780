#pragma once
#include <functional>

#include "runtime/ui/selectable.h"

namespace fg {

// A button with one click callback, replaced rather than added to. Works on the overlay and on
// objects of the 3D world (clicked where the main camera shows them).
class ObjectButton final : public Selectable {
 public:
  std::function<void()> clickcall;

 protected:
  void OnPointerClick() override {
    if (clickcall) clickcall();
  }
};

}  // namespace fg
