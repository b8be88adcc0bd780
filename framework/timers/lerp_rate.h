#pragma once
// Progress values from 0 to 1, advanced by a fixed step per call (per frame or physics step).
#include <algorithm>

namespace fg {

class LerpRate {
 public:
  float rateNow = 0.0f;
  // Step on the first call after a reset, before growth.
  float rateSpeed = 0.02f;
  float rateSpeedNow = 0.02f;
  // Growth of the step on every call.
  float rateSpeedPluse = 0.0f;

  float revertRateNow() const { return 1.0f - rateNow; }

  void ResetRate() {
    rateNow = 0.0f;
    rateSpeedNow = rateSpeed;
  }
  void ResetRateSpeed() { rateSpeedNow = rateSpeed; }
  // The step grows before it is applied: the n-th call after a reset moves by
  // rateSpeed + n * rateSpeedPluse.
  void AddRate() {
    rateSpeedNow += rateSpeedPluse;
    rateNow = std::min(rateNow + rateSpeedNow, 1.0f);
  }
  void MinuseRate() {
    rateSpeedNow += rateSpeedPluse;
    rateNow = rateNow - rateSpeedNow;
    if (rateNow <= 0.0f) rateNow = 0.0f;
  }
  bool IsRateZero() const { return rateNow <= 0.0f; }
  bool IsRateComplite() const { return rateNow >= 1.0f; }
  void CompliteRate() { rateNow = 1.0f; }
};

// Ping-pong progress 0 -> 1 -> 0 ... at the constant step |rateSpeed|; the sign of rateSpeed is
// the direction of travel.
class LerpRateLoop {
 public:
  float rateNow = 0.0f;
  float rateSpeed = 0.02f;
  float rateSpeedPluse = 0.0f;

  void ResetRate() {
    rateNow = 0.0f;
    rateSpeedNow_ = rateSpeed;
  }
  void ResetRateSpeed() { rateSpeedNow_ = rateSpeed; }
  void AddRate() {
    rateSpeedNow_ += rateSpeedPluse;
    rateNow += rateSpeed;
    if (rateSpeed > 0.0f && rateNow >= 1.0f) {
      rateNow = 1.0f;
      rateSpeed = -rateSpeed;
    } else if (rateSpeed < 0.0f && rateNow <= 0.0f) {
      rateNow = 0.0f;
      rateSpeed = -rateSpeed;
    }
  }

 private:
  // Grows on every call but does not drive the step.
  float rateSpeedNow_ = 0.02f;
};

}  // namespace fg
