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
  void VisitFields(FieldVisitor& v) override;

 private:
  void NextIdle();
};

}  // namespace fg
