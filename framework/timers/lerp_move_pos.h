/*
 * Both classes hold two ends and let their rate supply the fraction between them: restart, call
 * AddRate once per step, then read the value.
 */
#pragma once
// Interpolators driven by an own LerpRate: a 3-vector and a float.
#include "framework/timers/lerp_rate.h"
#include "runtime/core/vector3.h"

namespace fg {

class LerpMovePos {
 public:
  LerpRate rate;
  Vector3 startPos;
  Vector3 endPos;

  void RestartPos(Vector3 vstartPos, Vector3 vendPos) {
    // Also returns the step to rate.rateSpeed, undoing any growth from the previous leg.
    rate.ResetRate();
    startPos = vstartPos;
    endPos = vendPos;
  }
  // The same leg again.
  void RestartPos() { rate.ResetRate(); }
  void AddRate() { rate.AddRate(); }
  Vector3 GetNextPos() const { return Vector3::Lerp(startPos, endPos, rate.rateNow); }
  bool IsMoveEnd() const { return rate.rateNow >= 1.0f; }
};

class LerpChangeValue {
 public:
  LerpRate rate;
  float startValue = 0.0f;
  float endValue = 0.0f;

  void Restart(float vstartV, float vendV) {
    rate.ResetRate();
    startValue = vstartV;
    endValue = vendV;
  }
  void AddRate() { rate.AddRate(); }
  // With the default step of 0.02, 25 calls after a restart give a rate of about 0.5, so 10 to 20
  // reads about 15.
  float GetNextValue() const { return math::Lerp(startValue, endValue, rate.rateNow); }
  bool IsEnd() const { return rate.rateNow >= 1.0f; }
};

}  // namespace fg
