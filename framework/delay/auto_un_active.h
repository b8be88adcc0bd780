#pragma once
// Hides its object after a time (2 seconds unless SetTime says otherwise), then removes
// itself.
#include "framework/timers/cool_time.h"
#include "runtime/scene/component.h"

namespace fg {

class AutoUnActive : public Component {
 public:
  // Seconds before hiding, taken on the first frame; 0 keeps the current period.
  float SetTime = 0.0f;

  float UnActiveTime() const { return cd.mMax; }
  // Restarts the count with the new period.
  void set_UnActiveTime(float value) { cd.ResetCoolTime(value, 0.0f); }

  void Start() override;
  void Update() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  CoolTime cd{2.0f};
};

}  // namespace fg
