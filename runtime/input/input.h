#pragma once
// The pointer: the primary mouse button or the first touch, in screen pixels (origin at the
// lower-left corner of the 1080 × 1920 screen).
//
// The driver (a test, the autopilot, a browser client) reports what the finger did before each
// frame with Press / MoveTo / Release; components read the state during the frame. The
// "this frame" flags hold from the report until the end of the next Step, so a press and a
// release reported between two frames is a tap that frame: pressed and released both true,
// held false.
#include "runtime/core/vector2.h"
#include "runtime/core/vector3.h"
#include "runtime/scene/runtime.h"

namespace fg {

class Pointer : public RuntimeSystem {
 public:
  explicit Pointer(Runtime& /*runtime*/) {}
  // The pointer of the current runtime.
  static Pointer& current() { return Runtime::Current()->system<Pointer>(); }

  void Press(Vector2 screenPos);
  void MoveTo(Vector2 screenPos) { position_ = screenPos; }
  void Release(Vector2 screenPos);

  bool held() const { return held_; }
  bool pressedThisFrame() const { return pressed_; }
  bool releasedThisFrame() const { return released_; }
  Vector2 position() const { return position_; }
  // Where the last press went down.
  Vector2 pressPosition() const { return press_position_; }

  void EndOfFrame() override { pressed_ = released_ = false; }

 private:
  bool held_ = false;
  bool pressed_ = false;
  bool released_ = false;
  Vector2 position_;
  Vector2 press_position_;
};

// Pointer reads in the form components use, with the position as a screen point (z 0).
struct Input {
  static bool PointerHeld() { return Pointer::current().held(); }
  static bool PointerPressed() { return Pointer::current().pressedThisFrame(); }
  static bool PointerReleased() { return Pointer::current().releasedThisFrame(); }
  static Vector3 PointerPosition() { return Vector3(Pointer::current().position()); }
};

}  // namespace fg
