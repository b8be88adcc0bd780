#pragma once
// Point-to-point mover with a step that may grow on every call.
#include "runtime/core/vector3.h"

namespace fg {

class SpeedMovePos {
 public:
  // Step length in force, per call at scale 1.
  float moveSpeedNow = 0.1f;
  // Growth of the step per call at scale 1.
  float speedPluse = 0.0f;
  Vector3 posNow;
  Vector3 startPos;
  Vector3 endPos;
  // Unit direction of the current leg; zero for a leg of no length.
  Vector3 moveDir;

  // Sets the step length that every restart brings back.
  void set_moveSpeed(float v) {
    _moveSpeed = v;
    moveSpeedNow = v;
  }

  void RestartPos(Vector3 vstartPos, Vector3 vendPos) {
    posNow = vstartPos;
    startPos = vstartPos;
    endPos = vendPos;
    moveDir = (vendPos - vstartPos).normalized();
    moveSpeedNow = _moveSpeed;
  }
  // The same leg again.
  void RestartPos() {
    posNow = startPos;
    moveSpeedNow = _moveSpeed;
  }

  void MoveToNextPos(float speedScale) {
    moveSpeedNow = moveSpeedNow + speedPluse * speedScale;
    const float step = moveSpeedNow * speedScale;
    // Snapping when less than a step remains is what lets IsMoveEnd become true.
    if ((endPos - posNow).squaredLength() < step * step) {
      posNow = endPos;
    } else {
      posNow = Vector3::StepToward(posNow, endPos, step);
    }
  }

  Vector3 GetNextPos() const { return posNow; }
  // Closer than 0.00001 to the target.
  bool IsMoveEnd() const { return (posNow - endPos).squaredLength() < 9.99999944e-11f; }

 private:
  float _moveSpeed = 0.1f;
};

}  // namespace fg
