/*
 * Turns press and release reports into held state and one-frame flags that EndOfFrame clears.
 */
#include "runtime/input/input.h"

namespace fg {

void Pointer::Press(Vector2 screenPos) {
  held_ = true;
  pressed_ = true;
  position_ = press_position_ = screenPos;
}

void Pointer::Release(Vector2 screenPos) {
  held_ = false;
  released_ = true;
  position_ = screenPos;
}

}  // namespace fg
