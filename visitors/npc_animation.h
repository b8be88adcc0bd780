#pragma once
// Varies a character body's idle animation: every 5 s, with odds 0.55, the next of the three.
#include <cstdint>

#include "framework/timers/cool_time.h"
#include "runtime/scene/component.h"

namespace fg {

class npcAnimation : public Component {
 public:
  CoolTime cd{5.0f};
  // The "Idle" integer, 1 to 3.
  int32_t idleNum = 1;

  void Start() override;
  void Update() override;
  void OnDisable() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  void NextIdle();
  // Between idle changes it sleeps (Component::SleepHooks) and makes up the frames after.
  void Rest();
  void CatchUp();
  int64_t rest_from_ = -1;  // frames updated when it fell asleep; -1 awake
  float rest_dt_ = 0.0f;    // the length of each of those frames
};

}  // namespace fg
