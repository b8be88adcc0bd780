#pragma once
// Count-up timer polled by its owner with the elapsed time of each frame or physics step.
#include <algorithm>

#include "framework/math/random_helper.h"

namespace fg {

class CoolTime {
 public:
  // Time already run in the current period; it counts up despite the name.
  float mLeft = 0.0f;
  // Length of the period.
  float mMax = 0.0f;

  explicit CoolTime(float vmax) : mMax(vmax) {}

  // Advances unless already ready; never passes mMax and never restarts by itself.
  void Update(float second) {
    if (mLeft < mMax) mLeft = std::min(mLeft + second, mMax);
  }
  bool CheckUpdate(float second) {
    Update(second);
    return mLeft >= mMax;
  }
  bool IsColdDown() const { return mLeft >= mMax; }

  void ResetCoolTime(float vmax, float vLeft) {
    mLeft = vLeft;
    mMax = vmax;
  }
  // A new period drawn from [vFrom, vTo).
  void RandResetCoolTime(float vFrom, float vTo) {
    mMax = RandomHelper::Range(vFrom, vTo);
    mLeft = 0.0f;
  }
  void EndCoolDown() { mLeft = mMax; }
  // Not clamped: 0 starts a full period.
  void IntoCoolDown(float left) { mLeft = left; }

  float GetMaxTime() const { return mMax; }
  float GetCoolTimeLeft() const { return mMax - mLeft; }
  float GetLeftTime() const { return mLeft; }
  // No guard against a zero period: 0/0 gives NaN.
  float GetRate() const { return mLeft / mMax; }
};

}  // namespace fg
